// Reading positions brought in line with the message base at the start of a call.
#include "board/users/readingpositions.h"

#include <gtest/gtest.h>

#include <vector>

namespace board {
namespace {

TEST(ReadingPositionsTest, NewscanMarks) {
  struct Case {
    int top, bottom;
    std::int16_t mark, mark2;
    std::int16_t expected, expected2;
  };
  const Case cases[] = {
      {500, 100, 300, 450, 300, 450},   // both inside the kept messages
      {500, 100, 50, 450, 100, 100},    // one further back than the kept count
      {500, 100, 300, 600, 100, 100},   // one ahead of the top: far behind modulo 4096
      {100, 4000, 4050, 50, 4050, 50},  // kept messages wrap past 4095
      {100, 4000, 3990, 50, 4000, 4000},
      {100, 4196, 50, 60, 100, 100},   // the bottom is taken modulo 4096
      {500, 500, 500, 500, 500, 500},  // nothing kept, the marks at the top
  };
  for (const Case& c : cases) {
    UserRecord user;
    user.newscanmark = c.mark;
    user.newscanmark2 = c.mark2;
    alignreadingpositions(user, MessageBaseState{c.top, c.bottom, {}});
    EXPECT_EQ(user.newscanmark, c.expected) << c.top << " " << c.bottom << " " << c.mark;
    EXPECT_EQ(user.newscanmark2, c.expected2) << c.top << " " << c.bottom << " " << c.mark2;
  }
}

TEST(ReadingPositionsTest, LastReadPastARoomsEndGoesBackToItsFirstMessage) {
  std::vector<RoomMessages> rooms(200, RoomMessages{MessageNumber{10}, MessageNumber{20}});
  UserRecord user;
  user.lastread[0] = MessageNumber{900};    // room 0 is not checked
  user.lastread[1] = MessageNumber{21};     // one past the last: kept
  user.lastread[2] = MessageNumber{22};     // further: back to the first
  user.lastread[189] = MessageNumber{500};  // the last room checked
  user.lastread[190] = MessageNumber{500};  // beyond it: kept
  user.lastread[221] = MessageNumber{500};
  const StartOfCallPositions start =
      alignreadingpositions(user, MessageBaseState{0, 0, std::span<const RoomMessages>(rooms)});
  EXPECT_EQ(user.lastread[0], MessageNumber{900});
  EXPECT_EQ(user.lastread[1], MessageNumber{21});
  EXPECT_EQ(user.lastread[2], MessageNumber{10});
  EXPECT_EQ(user.lastread[189], MessageNumber{10});
  EXPECT_EQ(user.lastread[190], MessageNumber{500});
  EXPECT_TRUE(start.filled);
  EXPECT_EQ(start.lastread, user.lastread);
}

TEST(ReadingPositionsTest, FewerRoomsThanSlotsAreCheckedAsFarAsTheyGo) {
  std::vector<RoomMessages> rooms(3, RoomMessages{MessageNumber{1}, MessageNumber{5}});
  UserRecord user;
  user.lastread[2] = MessageNumber{9};
  user.lastread[3] = MessageNumber{9};
  alignreadingpositions(user, MessageBaseState{0, 0, std::span<const RoomMessages>(rooms)});
  EXPECT_EQ(user.lastread[2], MessageNumber{1});
  EXPECT_EQ(user.lastread[3], MessageNumber{9});
}

}  // namespace
}  // namespace board
