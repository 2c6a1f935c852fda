// ROOMS.TXT: the room table (subop, level and name of rooms 1 to 199), then
// the "accessoptions" section with each room's option letters.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "board/systemfiles/boarddata.h"

namespace board {

using RoomTable = std::array<Room, kRooms>;

std::string encoderooms(const RoomTable& rooms);
// Reads what the file holds into the table; an access option line out of
// order is told to local (the text without a line end).
void decoderooms(std::string_view bytes, RoomTable& rooms,
                 const std::function<void(std::string_view)>& local);

}  // namespace board
