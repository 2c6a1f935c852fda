// Where a public message's file lives under the message directory.
#pragma once

#include <string>

#include "board/system/config.h"
#include "board/systemfiles/recordnumbers.h"

namespace board {

// The file of message number in room, as RoomsInDirs lays the directory out.
std::string messagefilepath(const Config& config, RoomNumber room, MessageNumber number);
// The room's own directory when RoomsInDirs is set.
std::string roomdirectory(const Config& config, RoomNumber room);

}  // namespace board
