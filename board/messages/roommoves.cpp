/*
 * Moves the caller between rooms of the current floor, one step at a time or by a typed number or
 * name. Each search looks for a room the caller may enter, and each move ends in gotoroom, which
 * also refreshes the cached message numbers. Steps stay inside the first and last room held in the
 * context, so the floor has to be set before they are used.
 */
#include "board/messages/roommoves.h"

#include "board/messages/roomaccess.h"
#include "board/messages/roomcommands.h"
#include "board/messages/roomnumbers.h"
#include "board/system/context.h"
#include "board/users/userlookup.h"
#include "line/textutil.h"

namespace board {

namespace {

constexpr int kJumpPromptItem = 164;
constexpr int kNoRoomThereItem = 165;
constexpr std::size_t kJumpAnswerMax = 60;

// The first room whose name holds the text, above the current room first.
RoomNumber findroombyname(const Context& ctx, std::string_view text) {
  // The stars let the text match anywhere in the name.
  const std::string pattern = "*" + std::string(text) + "*";
  const RoomNumber current = ctx.reading.room;
  auto matches = [&](RoomNumber room) {
    // A sysop finds and jumps to rooms that mayenter would refuse; roomup and roomdown make no
    // such exception.
    if (!issysop(ctx) && !mayenter(ctx, room)) return false;
    return line::wildmatch(ctx.system.board.rooms[room.slot()].name, pattern,
                           line::MatchCase::Ignore);
  };
  for (RoomNumber room = ++RoomNumber(current); room <= ctx.reading.lastroom; ++room)
    if (matches(room)) return room;
  // Wraps round to the floor's start and tries the current room last.
  for (RoomNumber room = ctx.reading.firstroom; room <= current; ++room)
    if (matches(room)) return room;
  return kNoRoom;
}

}  // namespace

bool roomup(Context& ctx) {
  for (RoomNumber room = ++RoomNumber(ctx.reading.room); room <= ctx.reading.lastroom; ++room) {
    if (mayenter(ctx, room)) {
      gotoroom(ctx, room);
      return true;
    }
  }
  return false;
}

bool roomdown(Context& ctx) {
  const RoomNumber start = ctx.reading.room;
  RoomNumber room = start;
  while (room > ctx.reading.firstroom) {
    --room;
    // If no room below admits the caller, the loop runs out at the floor's first room and the move
    // goes there without passing the check.
    if (mayenter(ctx, room)) break;
  }
  if (room == start) return false;
  gotoroom(ctx, room);
  return true;
}

void roomupcommand(Context& ctx, const CommandCall&) {
  roomup(ctx);
}

void roomdowncommand(Context& ctx, const CommandCall&) {
  roomdown(ctx);
}

void roomjumpcommand(Context& ctx, const CommandCall& call) {
  std::string text(call.first);
  if (text.empty()) {
    text = ctx.term.prompt(ctx.texts.itemtext(kJumpPromptItem), kJumpAnswerMax);
    if (text.empty()) return;
  }
  RoomNumber target = kNoRoom;
  if (const auto number = numbertext(text)) {
    // A number past every room stays outside the floor instead of overflowing.
    target = *number > kRooms ? kNoRoom : roomshownas(ctx.reading.firstroom, *number);
  } else {
    target = findroombyname(ctx, text);
    if (target == kNoRoom) {
      ctx.term.printboth("No such room: \"%s\"\n\n", {text});
      return;
    }
  }
  // On the floor from 110 to 119, "3" means room 112, while "12" gives 121 and is refused even if
  // the caller could enter that room.
  const bool inside = target >= ctx.reading.firstroom && target <= ctx.reading.lastroom;
  if (!inside || (!issysop(ctx) && !mayenter(ctx, target))) {
    ctx.term.printtext(kNoRoomThereItem);
    return;
  }
  gotoroom(ctx, target);
}

}  // namespace board
