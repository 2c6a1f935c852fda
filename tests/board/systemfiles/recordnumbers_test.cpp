#include "board/systemfiles/recordnumbers.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace board {
namespace {

// The point of the type: a bare int or another kind of number never passes
// for a room or user number, and neither passes for an int or the other.
static_assert(!std::is_convertible_v<int, RoomNumber>);
static_assert(!std::is_convertible_v<RoomNumber, int>);
static_assert(std::is_constructible_v<RoomNumber, int>);
static_assert(sizeof(RoomNumber) == sizeof(int));
static_assert(!std::is_convertible_v<UserNumber, RoomNumber>);
static_assert(!std::is_convertible_v<int, UserNumber>);
static_assert(!std::is_convertible_v<int, MessageNumber>);
static_assert(!std::is_convertible_v<MessageNumber, RoomNumber>);
static_assert(!std::is_convertible_v<MessageNumber, int>);

TEST(RecordNumbers, OrderAndStepsFollowTheNumber) {
  RoomNumber room{99};
  EXPECT_LT(room, RoomNumber{100});
  EXPECT_EQ((++room).value(), 100);
  EXPECT_EQ((--room).slot(), 99u);
  EXPECT_EQ(RoomNumber{}, kNoRoom);
}

// The number after a room's last one is what the 16-bit fields hold.
TEST(RecordNumbers, TheNumberAfterWrapsAsTheListDoes) {
  EXPECT_EQ(numberafter(kNoMessage), MessageNumber{1});
  EXPECT_EQ(numberafter(MessageNumber{32766}), MessageNumber{32767});
  EXPECT_EQ(numberafter(MessageNumber{32767}), MessageNumber{-32768});
}

}  // namespace
}  // namespace board
