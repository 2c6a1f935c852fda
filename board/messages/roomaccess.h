// Which rooms form which floor, and who may enter and look after them.
#pragma once

#include "board/systemfiles/recordnumbers.h"
#include "board/users/userrecord.h"

namespace board {

struct Context;

inline constexpr int kFirstSubBoardRoomNumber = 100;
inline constexpr int kLastReachableRoom = 189;
inline constexpr int kFloors = 10;  // floor 0 the main base, 1 to 9 the sub-boards
// The room commands take level 8 as a sysop (the rest of the board asks for 9);
// a sub-board's operator has level 9 or more inside it.
inline constexpr int kRoomSysopLevel = 8;
inline constexpr int kSubOperatorLevel = 9;

struct FloorRange {
  RoomNumber first{1};
  RoomNumber last{99};

  int count() const { return last.value() - first.value() + 1; }
};

// 0 below room 100, else the sub-board the room belongs to.
int subboardofroom(RoomNumber room);
FloorRange floorrange(int floor);
// The caller's level in a sub-board (1 to 10); 0 outside that range.
int subboardlevel(const UserRecord& user, int subboard);
// The access level below room 100, the sub-board's level from there on.
int levelforroom(const UserRecord& user, RoomNumber room);
bool issysop(const Context& ctx);
bool mayenter(const Context& ctx, RoomNumber room);
// The current sub-board's operator: level 9 or more inside it.
bool isoperator(const Context& ctx);
bool isoperatororsysop(const Context& ctx);
// The room number as callers see and type it within the current floor.
int shownnumber(const Context& ctx, RoomNumber room);
// The room shown as the number within the floor that starts at first.
constexpr RoomNumber roomshownas(RoomNumber first, int shown) {
  return RoomNumber{first.value() + shown - 1};
}

}  // namespace board
