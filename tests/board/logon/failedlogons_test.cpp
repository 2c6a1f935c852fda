// Wrong passwords counted per account across calls: the first ten in an
// hour cost nothing extra, every further one waits longer, an hour later the
// count starts again, and a right password clears it.
#include "board/logon/failedlogons.h"

#include <gtest/gtest.h>

#include "tests/board/messages/roomsfixture.h"

namespace board {
namespace {

class FailedLogonsTest : public testing::RoomsTest {};

TEST_F(FailedLogonsTest, DelaysGrowAfterTheTenthFailureInAnHour) {
  constexpr std::int64_t start = 1'700'000'000;
  struct Step {
    std::int64_t at;       // seconds after start
    std::int64_t delayms;  // the wait before this try is answered
  };
  const Step steps[] = {{0, 0},
                        {1, 0},
                        {2, 0},
                        {3, 0},
                        {4, 0},
                        {5, 0},
                        {6, 0},
                        {7, 0},
                        {8, 0},
                        {9, 0},
                        {10, 5000},
                        {11, 10000},
                        {12, 15000},
                        {3590, 20000},
                        // The hour is over: the count starts again.
                        {3600, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    EXPECT_EQ(guessdelayms(readfailedlogons(ctx, UserNumber{4}), start + s.at), s.delayms);
    notefailedlogon(ctx, UserNumber{4}, start + s.at);
  }
  EXPECT_EQ(readfailedlogons(ctx, UserNumber{4}).inhour, 1);
  EXPECT_EQ(readfailedlogons(ctx, UserNumber{4}).sincelogon, 15);
  EXPECT_EQ(readfailedlogons(ctx, UserNumber{5}).sincelogon, 0);  // other accounts are not touched

  FailedLogons many{40, start, 40};
  EXPECT_EQ(guessdelayms(many, start), 120000);  // two minutes at most

  clearfailedlogons(ctx, UserNumber{4});
  EXPECT_EQ(readfailedlogons(ctx, UserNumber{4}).sincelogon, 0);
}

TEST_F(FailedLogonsTest, ADamagedCountFileReadsAsNoFailures) {
  std::ofstream(root / "sys" / "fail6.txt") << "lots -5 \xff\r\n";
  const FailedLogons counts = readfailedlogons(ctx, UserNumber{6});
  EXPECT_EQ(counts.inhour, 0);
  EXPECT_EQ(counts.sincelogon, 0);
  EXPECT_EQ(notefailedlogon(ctx, UserNumber{6}, 100).inhour, 1);
}

}  // namespace
}  // namespace board
