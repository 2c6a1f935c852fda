// The numbers of the rooms as the message list holds them, the current room
// and floor, and what counts as new for the caller.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "board/systemfiles/boarddata.h"

namespace board {

struct Context;

struct RoomBounds {
  MessageNumber lowest;  // none and none for a room without messages
  MessageNumber highest;

  // How many numbers run from first up to the highest.
  int countfrom(MessageNumber first) const { return highest.value() - first.value() + 1; }
};

RoomBounds roombounds(const MessageList& list, RoomNumber room);
// Every room's bounds in one pass over the list.
std::array<RoomBounds, kRooms + 1> allroombounds(const MessageList& list);

// Sets the current room and caches its numbers.
void gotoroom(Context& ctx, RoomNumber room);
// Takes the current room's numbers from the list again.
void refreshroom(Context& ctx);
// Sets the floor's range, goes to its first room and notes the floor visited.
void gotofloor(Context& ctx, int floor);
// Goes to the sub-board typed as 0 .. 9, or lists those open to the caller
// and asks. False when nothing was chosen.
bool choosesubboard(Context& ctx, std::string_view typed);
int currentfloor(const Context& ctx);

// The first new message of a room by the record's pointer; none for none.
MessageNumber firstnew(const Context& ctx, RoomNumber room, RoomBounds bounds);
int newcount(const Context& ctx, RoomNumber room, RoomBounds bounds);
int newcount(const Context& ctx, RoomNumber room);
// Of the rooms of a floor the caller may enter.
int floornewcount(const Context& ctx, int floor, const std::array<RoomBounds, kRooms + 1>& bounds);
int basenewcount(const Context& ctx);

// The first undeleted message of the room at or after the slot; highest + 1
// when there is none.
MessageNumber firstatorafter(const MessageList& list, RoomNumber room, std::int32_t slot);

}  // namespace board
