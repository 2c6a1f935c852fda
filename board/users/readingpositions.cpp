/*
 * Checks a user's reading marks against the present message base at the start of a call, repairs
 * those out of range and returns a copy of the result.
 */
#include "board/users/readingpositions.h"

#include <algorithm>

namespace board {
namespace {

constexpr int kStackSize = 4096;

// The remainder of a negative number is negative in C++, so -10 becomes 4086.
int modulo(int value) {
  return ((value % kStackSize) + kStackSize) % kStackSize;
}

}  // namespace

StartOfCallPositions alignreadingpositions(UserRecord& user, const MessageBaseState& base) {
  const int count = modulo(base.msgstacktop - base.msgstackbottom);
  // With top 10 and bottom 4090 the stack holds 16; a mark of 4000 lies 106 back and is behind,
  // 4095 lies 11 back and stays.
  const auto behind = [&](std::int16_t mark) { return modulo(base.msgstacktop - mark) > count; };
  if (behind(user.newscanmark) || behind(user.newscanmark2)) {
    user.newscanmark = static_cast<std::int16_t>(modulo(base.msgstackbottom));
    user.newscanmark2 = user.newscanmark;
  }
  const int lastroom = std::min<int>(kLastCheckedRoom, static_cast<int>(base.rooms.size()) - 1);
  for (int room = 1; room <= lastroom; ++room) {
    const RoomMessages& messages = base.rooms[static_cast<std::size_t>(room)];
    // One past the last message is still accepted: with last 50, 51 stays and 52 goes back to
    // first.
    if (user.lastread[static_cast<std::size_t>(room)].value() > messages.last.value() + 1)
      user.lastread[static_cast<std::size_t>(room)] = messages.first;
  }
  StartOfCallPositions positions;
  positions.lastread = user.lastread;
  positions.filled = true;
  return positions;
}

}  // namespace board
