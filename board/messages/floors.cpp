// Moving between the main message base and the open sub-boards.
#include <optional>
#include <string_view>

#include "board/messages/roomaccess.h"
#include "board/messages/roomcommands.h"
#include "board/messages/roomnumbers.h"
#include "board/system/context.h"

namespace board {

namespace {

// Moves the caller between floor 0, the main base, and the numbered sub-boards, either one step at
// a time or by choice from a list. Floor 0 is open to everyone; another floor is open when the
// user's level for it reaches the level of the floor's first room. The stepping commands and the
// printed list both rest on this test, and gotofloor carries out the move.
bool flooropen(const Context& ctx, int floor) {
  if (floor == 0) return true;
  const RoomNumber first = floorrange(floor).first;
  return subboardlevel(ctx.user.record, floor) >= ctx.system.board.rooms[first.slot()].level;
}

std::string_view floorname(const Context& ctx, int floor) {
  return floor == 0
             ? std::string_view("Main Message Base")
             : std::string_view(ctx.system.board.subads[static_cast<std::size_t>(floor - 1)]);
}

std::optional<int> floordigit(std::string_view text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '9') return std::nullopt;
  return text[0] - '0';
}

// Closed floors are skipped in the direction of the step. Adding kFloors keeps the remainder from
// going negative, so a step down from 0 lands on kFloors - 1. The loop ends at the latest on floor
// 0, which is open to everyone.
void stepfloor(Context& ctx, int step) {
  int floor = currentfloor(ctx);
  do {
    floor = (floor + step + kFloors) % kFloors;
  } while (!flooropen(ctx, floor));
  gotofloor(ctx, floor);
  ctx.term.printboth("%s\n\n", {floorname(ctx, floor)});
}

}  // namespace

bool choosesubboard(Context& ctx, std::string_view typed) {
  if (const auto floor = floordigit(typed)) {
    gotofloor(ctx, *floor);
    return true;
  }
  int open = 0;
  for (int floor = 1; floor < kFloors; ++floor) {
    if (!flooropen(ctx, floor)) continue;
    // The heading waits for the first open floor, so a caller with none sees just the refusal
    // below.
    if (open++ == 0) ctx.term.printboth("\nSub-boards open to you:\n\n");
    const std::string_view name = floorname(ctx, floor);
    ctx.term.printboth(" %d  ", {floor});
    if (name.empty())
      ctx.term.printboth("Sub-board %d", {floor});
    else
      ctx.term.printdata(name);
    ctx.term.printboth("\n");
  }
  if (open == 0) {
    ctx.term.printboth("\nNo sub-board is open to you.\n\n");
    return false;
  }
  const std::string answer = ctx.term.prompt("\nWhich sub-board (Enter: none)? ", 1);
  const auto floor = floordigit(answer);
  // Enter or a character that isn't a digit leaves without a message.
  if (!floor) return false;
  // Floor 0 needs its own test, since flooropen accepts it although it is not a sub-board on the
  // list.
  if (*floor == 0 || !flooropen(ctx, *floor)) {
    ctx.term.printboth("\nThat sub-board is not open to you.\n\n");
    return false;
  }
  gotofloor(ctx, *floor);
  ctx.term.printboth("\n%s\n\n", {floorname(ctx, *floor)});
  return true;
}

void citfloorupcommand(Context& ctx, const CommandCall&) {
  stepfloor(ctx, 1);
}

void citfloordowncommand(Context& ctx, const CommandCall&) {
  stepfloor(ctx, -1);
}

}  // namespace board
