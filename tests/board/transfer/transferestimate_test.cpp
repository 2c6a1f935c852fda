#include "board/transfer/transferestimate.h"

#include <gtest/gtest.h>

namespace {

TEST(TransferEstimate, MinutesForSizeAndSpeed) {
  struct Case {
    const char* name;
    std::int64_t size;
    std::int64_t baud;
    std::int64_t minutes;
  } cases[] = {
      {"empty file", 0, 2400, 1},
      {"2400 bps is 184 characters a second", 200000, 2400, 19},
      {"unknown speed counts as 2400", 200000, 0, 19},
      // Below 13 bps the rate would be 0 and the estimate a division by zero.
      {"speed too low to be real", 200000, 12, 19},
      {"28800 bps", 10'000'000, 28800, 76},
      // Past 32 bits a narrower size could wrap and pass the minutes check.
      {"a 10 GB file", 10'000'000'000, 28800, 75'245},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(board::downloadminutes(c.size, c.baud), c.minutes);
  }
}

}  // namespace
