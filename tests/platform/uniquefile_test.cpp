/*
 * Passes stdio streams between UniqueFile handles and watches the descriptor underneath to see
 * when the stream is really closed. The last test turns to close() itself, whose result tells a
 * finished write from one that failed on the final flush.
 */
#include "platform/uniquefile.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>

namespace platform {
namespace {

bool isopen(int fd) {
  return ::fcntl(fd, F_GETFD) >= 0;
}

TEST(UniqueFileTest, ClosesOnceWhoeverHoldsItLast) {
  int fd = -1;
  {
    UniqueFile first(std::fopen("/dev/null", "re"));
    ASSERT_NE(first.get(), nullptr);
    // The number is taken while first still holds the stream, because after the move first.get()
    // is null.
    fd = ::fileno(first);
    UniqueFile second = std::move(first);
    EXPECT_EQ(first.get(), nullptr);
    {
      UniqueFile third;
      third = std::move(second);
      second = std::move(third);
    }
    EXPECT_TRUE(isopen(fd));
  }
  EXPECT_FALSE(isopen(fd));
}

TEST(UniqueFileTest, ResetClosesTheOldAndReleaseKeepsItOpen) {
  UniqueFile held(std::fopen("/dev/null", "re"));
  const int first = ::fileno(held);
  held.reset(std::fopen("/dev/null", "re"));
  EXPECT_FALSE(isopen(first));
  std::FILE* kept = held.release();
  EXPECT_EQ(held.get(), nullptr);
  EXPECT_TRUE(isopen(::fileno(kept)));
  std::fclose(kept);
}

// A save that ends in a full disk must hear of it from the close.
TEST(UniqueFileTest, CloseReportsTheLastFlushThatFailed) {
  // Every write to /dev/full fails with ENOSPC, but stdio meets that only when it flushes its
  // buffer.
  UniqueFile full(std::fopen("/dev/full", "we"));
  ASSERT_NE(full.get(), nullptr);
  EXPECT_GE(std::fputs("lost", full), 0);  // still in the buffer
  // Cleared so that the ENOSPC seen below must have been set by close().
  errno = 0;
  EXPECT_FALSE(full.close());
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_EQ(full.get(), nullptr);

  UniqueFile fine(std::fopen("/dev/null", "we"));
  std::fputs("kept", fine);
  EXPECT_TRUE(fine.close());
  EXPECT_FALSE(fine.close());  // nothing left to close
  EXPECT_FALSE(UniqueFile().close());
}

}  // namespace
}  // namespace platform
