// Where the caller stands in the message base during one call: the current
// room and its numbers, the call's own last-read numbers and the floors seen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/systemfiles/recordnumbers.h"
#include "board/users/userrecord.h"

namespace board {

struct ReadingState {
  RoomNumber room{1};     // the current room
  MessageNumber lowest;   // its oldest message number, none for an empty room
  MessageNumber highest;  // its newest message number, none for an empty room
  std::array<MessageNumber, kRoomSlots> callpointers{};  // next unread number per room
  std::int64_t lastreloadms = 0;  // when readmsg last loaded the message list again
  std::string visitedfloors;      // "0 3 " and so on, logged as the call ends
  std::int32_t logontop = 0;      // the message list's top as the call began
  bool started = false;           // the positions were taken from the record
  RoomNumber firstroom{1};        // the first room of the current floor
  RoomNumber lastroom{99};        // and its last
  std::int16_t newscantop = 0;    // the message list's top number for the newscan marks
  std::int16_t newscanmark2 = 0;  // the second newscan mark kept through the call
};

}  // namespace board
