/*
 * Maps room numbers to floors and decides who may enter. Rooms below 100 form floor 0; from 100
 * on, each ten rooms form a sub-board. The entry check picks the level that counts for the room,
 * the account's own or the sub-board's, and then compares access letters. The operator test and
 * the shown number start from the context's first room, so they follow the floor set there.
 */
#include "board/messages/roomaccess.h"

#include "board/system/context.h"
#include "platform/asciitext.h"

namespace board {

int subboardofroom(RoomNumber room) {
  const int number = room.value();
  // Rooms 100 to 109 give 1, and room 189 gives (189 - 100) / 10 + 1 = 9.
  return number < kFirstSubBoardRoomNumber ? 0 : (number - kFirstSubBoardRoomNumber) / 10 + 1;
}

FloorRange floorrange(int floor) {
  if (floor <= 0) return {RoomNumber{1}, RoomNumber{99}};
  const int first = kFirstSubBoardRoomNumber + 10 * (floor - 1);
  return {RoomNumber{first}, RoomNumber{first + 9}};
}

int subboardlevel(const UserRecord& user, int subboard) {
  if (subboard < 1 || subboard > kSubBoards) return 0;
  return user.sublevel[static_cast<std::size_t>(subboard - 1)];
}

int levelforroom(const UserRecord& user, RoomNumber room) {
  const int subboard = subboardofroom(room);
  return subboard == 0 ? user.level : subboardlevel(user, subboard);
}

bool issysop(const Context& ctx) {
  return ctx.user.record.level >= kRoomSysopLevel;
}

namespace {

// One shared letter is enough, in either case: options "AB" admit a caller with flag "b". Blanks
// never match.
bool shareletter(const std::string& options, const std::string& flags) {
  for (char option : options) {
    if (option == ' ') continue;
    const char wanted = platform::asciiupper(option);
    for (char flag : flags)
      if (flag != ' ' && platform::asciiupper(flag) == wanted) return true;
  }
  return false;
}

bool hasletters(const std::string& options) {
  return options.find_first_not_of(' ') != std::string::npos;
}

}  // namespace

bool mayenter(const Context& ctx, RoomNumber room) {
  // The range test must come before the room's slot is used as an index.
  if (room < RoomNumber{1} || room > RoomNumber{kLastRoom}) return false;
  const Room& entry = ctx.system.board.rooms[room.slot()];
  if (levelforroom(ctx.user.record, room) < entry.level) return false;
  return !hasletters(entry.accessoptions) ||
         shareletter(entry.accessoptions, ctx.user.record.accessflags);
}

bool isoperator(const Context& ctx) {
  const int subboard = subboardofroom(ctx.reading.firstroom);
  return subboard != 0 && subboardlevel(ctx.user.record, subboard) >= kSubOperatorLevel;
}

bool isoperatororsysop(const Context& ctx) {
  return isoperator(ctx) || issysop(ctx);
}

// Room 112 on the floor starting at 110 shows as 3; roomshownas turns it back.
int shownnumber(const Context& ctx, RoomNumber room) {
  return room.value() - ctx.reading.firstroom.value() + 1;
}

}  // namespace board
