#include "board/messages/messagepath.h"

namespace board {

namespace {

// A DOS name part holds at most eight characters: longer ones drop the room
// number from the file name.
constexpr std::size_t kNamePartMax = 8;

}  // namespace

std::string roomdirectory(const Config& config, RoomNumber room) {
  return config.msgdir + "\\R" + std::to_string(room.value());
}

std::string messagefilepath(const Config& config, RoomNumber room, MessageNumber number) {
  const std::string r = std::to_string(room.value()), n = std::to_string(number.value());
  const std::string full = "R" + r + "M" + n;
  if (config.roomsindirs != 0) {
    const std::string name = full.size() > kNamePartMax ? "M" + n : full;
    return roomdirectory(config, room) + "\\" + name + ".TXT";
  }
  const std::string name = full.size() > kNamePartMax ? r + "M" + n : full;
  return config.msgdir + "\\" + name + ".TXT";
}

}  // namespace board
