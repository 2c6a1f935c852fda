// Spending credits: levels and minutes bought and sold, and the refusals.
#include "board/callwait/statusbar.h"
#include "board/system/callerstore.h"
#include "casinofixture.h"

namespace board::testing {
namespace {

using namespace casino;

TEST(CasinoAmounts, ReadTheLeadingNumberAndTheBetLimit) {
  // Leading blanks are skipped, a sign is taken and reading stops at the first character that is
  // not a digit. Text with no leading number gives 0, and a number too large is held at INT32_MAX
  // and does not wrap.
  const std::pair<std::string_view, std::int32_t> answers[] = {
      {"42", 42}, {"  42abc", 42}, {"-5", -5}, {"x12", 0}, {"", 0}, {"99999999999", INT32_MAX}};
  for (const auto& [text, value] : answers) EXPECT_EQ(leadingnumber(text), value) << text;
  // The limit is a twentieth of the pot, rounded down, but at least 500: 10019 gives 500, 20000
  // gives 1000, and an empty pot still allows 500.
  const std::pair<std::int64_t, std::int64_t> limits[] = {
      {0, 500}, {10000, 500}, {10019, 500}, {20000, 1000}, {100000, 5000}};
  for (const auto& [pot, limit] : limits) EXPECT_EQ(betlimit(pot), limit) << pot;
}

TEST_F(CasinoTest, BuyLevelOnlyTheNextOneAndOnlyWhenPaid) {
  struct Case {
    std::int16_t level;
    std::int32_t credits;
    std::string answer;
    std::string said;
    std::int16_t levelafter;
    std::int32_t creditsafter;
  } cases[] = {
      {3, 10000, "y", "<12 4 5>", 3, 10000},  // two levels below: refused
      {4, 10000, "y", "<13 2500 5><14>", 5, 7500},
      {4, 10000, "n", "<14>", 4, 10000},
      {4, 2000, "y", "<13 2500 5><10>", 4, 2000},
  };
  // Level and credits are reset in memory alone. The refused and declined purchases save nothing,
  // so the file read afterwards still holds the second case's level 5 and 7500 credits.
  for (const Case& c : cases) {
    ctx.user.record.level = c.level;
    ctx.user.record.credits = c.credits;
    type(c.answer);
    const std::string said = run(buylevelcommand, "5", "2500");
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(ctx.user.record.level, c.levelafter) << c.said;
    EXPECT_EQ(credits(), c.creditsafter) << c.said;
  }
  // What was bought is in USERLOG.DAT.
  UserRecord stored;
  UserStore store = callerstore(ctx);
  ASSERT_TRUE(loaduser(store, UserNumber{7}, stored));
  EXPECT_EQ(stored.level, 5);
  EXPECT_EQ(stored.credits, 7500);
}

TEST_F(CasinoTest, BuyTimeCostsPricePerMinuteAndAddsTheMinutes) {
  const std::int64_t before = minutesleft(ctx);
  run(buytimecommand, "10", "30");
  EXPECT_EQ(credits(), 10000 - 300);
  EXPECT_EQ(minutesleft(ctx), before + 30);

  type("20\r");  // minutes asked for when the menu line gives none
  EXPECT_NE(run(buytimecommand, "10").find("<15 10><16>"), std::string::npos);
  EXPECT_EQ(credits(), 9700 - 200);

  // 2000 minutes at 10 would cost 20000, more than the 9500 left. A negative count must not turn
  // the purchase into a payment.
  for (const char* refused : {"2000", "0", "-4"}) {  // too dear, nothing, a negative count
    run(buytimecommand, "10", refused);
    EXPECT_EQ(credits(), 9500) << refused;
    EXPECT_EQ(minutesleft(ctx), before + 50) << refused;
  }
}

TEST_F(CasinoTest, SellTimeNoMoreThanIsLeft) {
  const std::int64_t left = minutesleft(ctx);  // 60 for the fixture's level
  const std::string said = run(selltimecommand, "5", "61");
  EXPECT_NE(said.find("<19 60>"), std::string::npos) << said;
  EXPECT_EQ(credits(), 10000);

  // Twenty minutes at 5 credits bring 100.
  type("20\r");
  EXPECT_NE(run(selltimecommand, "5").find("<17 5 60><18>"), std::string::npos);
  EXPECT_EQ(credits(), 10100);
  EXPECT_EQ(minutesleft(ctx), left - 20);
}

}  // namespace
}  // namespace board::testing
