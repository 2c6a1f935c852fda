/*
 * Checks the file path built from the message directory, room and number, with and without room
 * directories.
 */
#include "board/messages/messagepath.h"

#include <gtest/gtest.h>

namespace board {
namespace {

struct PathCase {
  int roomsindirs;
  int room;
  int number;
  const char* path;
};

TEST(MessagePath, NamesFitTheEightCharacterNamePart) {
  // R3M12345 has eight characters and keeps the room. R3M123456 would have nine, so M123456 drops
  // the room, which the directory still tells.
  const PathCase cases[] = {
      {1, 3, 12, "M:\\R3\\R3M12.TXT"},       {1, 3, 12345, "M:\\R3\\R3M12345.TXT"},
      {1, 3, 123456, "M:\\R3\\M123456.TXT"}, {1, 150, 9999, "M:\\R150\\M9999.TXT"},
      {0, 3, 12, "M:\\R3M12.TXT"},           {0, 150, 99999, "M:\\150M99999.TXT"},
      {0, 42, 100, "M:\\R42M100.TXT"},
  };
  for (const PathCase& c : cases) {
    Config config;
    config.msgdir = "M:";
    config.roomsindirs = static_cast<std::int16_t>(c.roomsindirs);
    EXPECT_EQ(messagefilepath(config, RoomNumber{c.room}, MessageNumber{c.number}), c.path)
        << c.roomsindirs << " " << c.room << " " << c.number;
  }
}

}  // namespace
}  // namespace board
