// At the start of a call the caller's reading positions are brought in line
// with the message base, which may have moved on or been rebuilt since.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "board/users/userrecord.h"

namespace board {

// The message numbers a room holds now.
struct RoomMessages {
  MessageNumber first;
  MessageNumber last;
};

struct MessageBaseState {
  int msgstacktop = 0;
  int msgstackbottom = 0;
  std::span<const RoomMessages> rooms;  // indexed by room number
};

// The reading positions as they stood when the call began.
struct StartOfCallPositions {
  std::array<MessageNumber, kRoomSlots> lastread{};
  bool filled = false;
};

inline constexpr int kLastCheckedRoom = 189;

// Pulls back newscan marks that lie beyond the messages kept and last-read
// numbers past a room's end, and returns the positions the call starts from.
StartOfCallPositions alignreadingpositions(UserRecord& user, const MessageBaseState& base);

}  // namespace board
