// Owning a game: collecting its pot, handing it on, pricing and buying it.
#include "casinofixture.h"

namespace board::testing {
namespace {

using namespace casino;

TEST_F(CasinoTest, OnlyTheOwnerOrTheSysopManagesAGame) {
  // The third argument is the owner: user 3 holds the game while the caller plays as user 7, so
  // both commands must refuse and leave pot and credits alone.
  setgame(kSlot, 5000, 3);
  EXPECT_NE(run(collectpotcommand<kSlot>).find("<107>"), std::string::npos);
  EXPECT_NE(run(changeownercommand<kSlot>).find("<114>"), std::string::npos);
  EXPECT_EQ(pot(kSlot), 5000);
  EXPECT_EQ(credits(), 10000);

  ctx.user.record.level = 9;  // the sysop may, without owning it
  // Answers are queued before the command runs, because it reads them while it runs. Here 0 puts
  // nothing back, so the whole pot of 5000 joins the 10000 credits.
  type("0\r");
  EXPECT_NE(run(collectpotcommand<kSlot>).find("<112>"), std::string::npos);
  EXPECT_EQ(credits(), 15000);
}

TEST_F(CasinoTest, CollectingThePotAndPuttingSomeBack) {
  // The pot of 5000 is paid out first, giving 15000 credits, and the amount put back is taken from
  // that. Putting back 1000 leaves 14000 and a pot of 1000. An amount above 15000 is refused, but
  // the collected pot stays with the caller.
  struct Case {
    std::string back;
    std::string said;
    std::int32_t potafter;
    std::int32_t creditsafter;
  } cases[] = {
      {"1000\r", "<108 10000><109 5000><110><111>", 1000, 14000},
      {"0\r", "<112>", 0, 15000},
      {"90000\r", "<10><113>", 0, 15000},  // more than the caller has
  };
  for (const Case& c : cases) {
    // Pot and credits are reset for each case, since the case before has moved both.
    setgame(kGreed, 5000, 7);
    ctx.user.record.credits = 10000;
    type(c.back);
    const std::string said = run(collectpotcommand<kGreed>);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(pot(kGreed), c.potafter) << c.back;
    EXPECT_EQ(ondisk().counters.gamecredits[kGreed], c.potafter) << c.back;
    EXPECT_EQ(credits(), c.creditsafter) << c.back;
  }
}

TEST_F(CasinoTest, HandingAGameOnSetsTheOwnerOnDisk) {
  setgame(kSpinit, 0, 7);
  type("0\r");
  const std::string said = run(changeownercommand<kSpinit>);
  EXPECT_NE(said.find("<115 7><116>0"), std::string::npos) << said;
  EXPECT_NE(said.find("<117>"), std::string::npos) << said;
  EXPECT_EQ(ondisk().counters.gameusers[kSpinit], 7);
  // Another node changed the owner meanwhile: the new owner is still the one typed.
  setgame(kSpinit, 0, 7);
  // The file is rewritten directly, past ctx.system, so the owner on disk becomes 9 without the
  // board under test taking part.
  BoardData other = ondisk();
  other.counters.gameusers[kSpinit] = 9;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the command reads it.
  std::ofstream(root / "sys" / "BBSINFO.TXT", std::ios::binary)
      << encodebbsinfo(other.counters, other.gameprices);
  type("12\r");
  run(changeownercommand<kSpinit>);
  EXPECT_EQ(ondisk().counters.gameusers[kSpinit], 12);
}

TEST_F(CasinoTest, BuyingAGamePaysTheSellerByCheckAndFillsThePot) {
  // A price of -1 marks a game as not for sale. With every price at -1 there is nothing to offer
  // and the command ends with <127>.
  ctx.system.updatebbsinfo([](BoardData& board) { board.gameprices.fill(-1); });
  EXPECT_NE(run(buycasinogamecommand).find("<127>"), std::string::npos);

  // Pot 3000, owner 4, price 20000. The buyer pays the price plus 6000 for the new pot, 26000 in
  // total, so 25000 credits fall 1000 short.
  setgame(kGreed, 3000, 4, 20000);
  ctx.user.record.credits = 25000;  // short of price and fee
  type("3");
  std::string said = run(buycasinogamecommand);
  EXPECT_NE(said.find("[3] Greed               #4       20000       + 6000          = 26000\r\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("<10><131 26000 Greed>"), std::string::npos) << said;

  // 30000 less 26000 leaves the 4000 checked below. The old pot is not passed to the buyer: it
  // goes to the seller, and the 6000 paid on top becomes the new pot.
  ctx.user.record.credits = 30000;
  type("3");
  type("y");
  said = run(buycasinogamecommand);
  EXPECT_NE(said.find("<132 20000>"), std::string::npos) << said;
  EXPECT_NE(said.find("<136 20000 6000>"), std::string::npos) << said;
  EXPECT_EQ(credits(), 4000);
  const BoardData disk = ondisk();
  EXPECT_EQ(disk.counters.gameusers[kGreed], 7);
  EXPECT_EQ(disk.counters.gamecredits[kGreed], 6000);
  // The seller's two letters: the pot, then the price.
  const std::string potletter = readfile(root / "mail" / "4M1.eml");
  const std::string priceletter = readfile(root / "mail" / "4M2.eml");
  // rfind with position 0 matches at the very start or not at all, so the check line has to open
  // the letter.
  EXPECT_EQ(potletter.rfind("There is a check for 3000 credits enclosed!", 0), 0u) << potletter;
  EXPECT_NE(potletter.find("<133 Greed 3000>"), std::string::npos) << potletter;
  EXPECT_EQ(priceletter.rfind("There is a check for 20000 credits enclosed!", 0), 0u);
  EXPECT_NE(priceletter.find("<135 Greed 20000 7 Ann Smith>"), std::string::npos);
  // The log is flushed first so that both check lines are in the file when it is read.
  ctx.log.flushlog();
  const std::string log = readfile(root / "sys" / "log.txt");
  EXPECT_NE(log.find("check   to 4 for 3000"), std::string::npos) << log;
  EXPECT_NE(log.find("check   to 4 for 20000"), std::string::npos) << log;
}

TEST_F(CasinoTest, ASaleTheSellerCannotBePaidForLeavesTheGame) {
  setgame(kSix, 1000, 0, 500);  // no owner: user 1 sells
  ctx.user.record.credits = 20000;
  std::filesystem::remove_all(root / "mail");  // no mailbox to write to
  type("6");
  type("y");
  const std::string said = run(buycasinogamecommand);
  EXPECT_NE(said.find("<134>"), std::string::npos) << said;
  // The failed letter undoes the whole sale: no credits are taken, and owner and pot on disk keep
  // their old values.
  EXPECT_EQ(credits(), 20000);
  EXPECT_EQ(ondisk().counters.gameusers[kSix], 0);
  EXPECT_EQ(ondisk().counters.gamecredits[kSix], 1000);
}

TEST_F(CasinoTest, SettingThePriceOfAnOwnedGame) {
  EXPECT_NE(run(setsellingpricecommand).find("<137>"), std::string::npos);
  // Game and price can come as arguments instead of typed answers. Game 3 is not the caller's, so
  // the price is refused.
  EXPECT_NE(run(setsellingpricecommand, "3", "100").find("<141 Greed>"), std::string::npos);

  setgame(kCraps, 0, 7, 20000);  // the one game owned is taken without asking
  // The cases run in order on one game without a reset: the empty answer in the last one is
  // expected to keep the -1 set by the case before it.
  struct Case {
    std::string answer;
    std::string said;
    std::int32_t price;
  } cases[] = {
      {"15000\r", "<142><143>15000\r\n<145 15000>", 15000},
      {"-1\r", "<146>", -1},
      {"\r", "<144>", -1},  // an empty answer keeps the price
  };
  for (const Case& c : cases) {
    type(c.answer);
    const std::string said = run(setsellingpricecommand);
    EXPECT_NE(said.find("[4] Craps"), std::string::npos) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(ondisk().gameprices[kCraps], c.price) << c.answer;
  }
  run(setsellingpricecommand, "4", "700");
  EXPECT_EQ(ondisk().gameprices[kCraps], 700);
}

}  // namespace
}  // namespace board::testing
