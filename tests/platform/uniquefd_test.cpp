/*
 * Moves one /dev/null descriptor between handles, then resets and releases another, asking the
 * kernel after the main steps whether the raw number is still open.
 */
#include "platform/uniquefd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace platform {
namespace {

bool isopen(int fd) {
  // F_GETFD only reads the descriptor's flags, so the probe changes nothing; it fails once the
  // number is closed.
  return ::fcntl(fd, F_GETFD) >= 0;
}

TEST(UniqueFdTest, ClosesOnceWhoeverHoldsItLast) {
  int raw = -1;
  {
    UniqueFd first(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    raw = first.get();
    UniqueFd second = std::move(first);
    EXPECT_FALSE(first.valid());
    {
      UniqueFd third;
      third = std::move(second);
      EXPECT_TRUE(isopen(raw));
      second = std::move(third);
    }
    // The moved-from handles went out of scope without closing it.
    EXPECT_TRUE(isopen(raw));
  }
  EXPECT_FALSE(isopen(raw));
}

TEST(UniqueFdTest, ResetClosesTheOldAndReleaseKeepsItOpen) {
  UniqueFd held(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  const int first = held.get();
  // The new file opens before reset closes the old one, so the two numbers differ and the next
  // check is not misled by a reused number.
  held.reset(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  EXPECT_FALSE(isopen(first));
  const int second = held.release();
  EXPECT_FALSE(held.valid());
  EXPECT_TRUE(isopen(second));
  ::close(second);
}

}  // namespace
}  // namespace platform
