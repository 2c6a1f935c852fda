// Moving between the main message base and the open sub-boards.
#include "board/messages/roomaccess.h"
#include "board/messages/roomcommands.h"
#include "board/messages/roomnumbers.h"

namespace board {

namespace {

bool flooropen(const Context& ctx, int floor) {
  if (floor == 0) return true;
  const int first = floorrange(floor).first;
  return subboardlevel(ctx.user.record, floor) >=
         ctx.system.board.rooms[static_cast<std::size_t>(first)].level;
}

void stepfloor(Context& ctx, int step) {
  int floor = currentfloor(ctx);
  do {
    floor = (floor + step + kFloors) % kFloors;
  } while (!flooropen(ctx, floor));
  gotofloor(ctx, floor);
  const std::string_view name =
      floor == 0 ? std::string_view("Main Message Base")
                 : std::string_view(ctx.system.board.subads[static_cast<std::size_t>(floor - 1)]);
  ctx.term.printboth("%s\n\n", {name});
}

}  // namespace

void citfloorupcommand(Context& ctx, const CommandCall&) {
  stepfloor(ctx, 1);
}

void citfloordowncommand(Context& ctx, const CommandCall&) {
  stepfloor(ctx, -1);
}

}  // namespace board
