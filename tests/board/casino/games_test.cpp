// The casino games' rules and payouts with the board's random numbers seeded;
// where a test needs a particular draw it predicts the sequence from the seed.
#include <algorithm>
#include <functional>
#include <set>

#include "board/casino/dice.h"
#include "casinofixture.h"

namespace board::testing {
namespace {

using namespace casino;

// Moves on by one character after a match, so overlapping matches would count too.
int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The numbers the board will draw after seeding with seed.
std::vector<int> draws(std::uint32_t seed, int n) {
  platform::FakeClock clock;
  line::BoardRandom random(clock);
  random.seed(seed);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(random.next());
  return out;
}

// The first seed whose draws satisfy wanted.
std::uint32_t seedwhere(int n, const std::function<bool(const std::vector<int>&)>& wanted) {
  for (std::uint32_t seed = 1;; ++seed)
    if (wanted(draws(seed, n))) return seed;
}

TEST_F(CasinoTest, DiceAreDrawnInBoxCharacters) {
  const std::string top = " \xDA\xC4\xC4\xC4\xBF\r\n", bottom = " \xC0\xC4\xC4\xC4\xD9\r\n\r\n";
  auto die = [&](std::initializer_list<const char*> rows) {
    std::string out = top;
    for (const char* row : rows) out += std::string(" \xB3") + row + "\xB3\r\n";
    return out + bottom;
  };
  // Two, three and six can be drawn in two directions and so have two accepted pictures; the other
  // faces have one.
  const std::vector<std::vector<std::string>> faces = {
      {die({"   ", " o ", "   "})},
      {die({"o  ", "   ", "  o"}), die({"  o", "   ", "o  "})},
      {die({"o  ", " o ", "  o"}), die({"  o", " o ", "o  "})},
      {die({"o o", "   ", "o o"})},
      {die({"o o", " o ", "o o"})},
      {die({"o o", "o o", "o o"}), die({"ooo", "   ", "ooo"})},
  };
  for (int n = 1; n <= 6; ++n) {
    std::set<std::string> seen;
    // The set must equal the accepted pictures, so these eight seeds have to bring up both
    // directions where there are two, and nothing else.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
      ctx.random.seed(seed);
      drawdie(ctx, n);
      seen.insert(sent());
    }
    EXPECT_EQ(seen, std::set<std::string>(faces[n - 1].begin(), faces[n - 1].end())) << n;
  }
  // A roll outside 1 to 6 prints an error line in place of a die.
  drawdie(ctx, 7);
  EXPECT_EQ(sent(), "ERROR!, roll = 7\r\n");
}

TEST_F(CasinoTest, SlotRefusesBetsThePotCannotCarry) {
  // With 10000 in the pot the limit is 500, so 700 is refused; 100 is under the minimum of 200,
  // and 0 leaves the game.
  setgame(kSlot, 10000);
  type("700\r");
  type("100\r");
  type("0\r");
  const std::string said = run(slotcommand);
  EXPECT_NE(said.find("<11 500>"), std::string::npos) << said;
  EXPECT_NE(said.find("<25 200>"), std::string::npos) << said;
  setgame(kSlot, 6000);  // 15 times the bet is not below the pot
  // 400 is within the 500 limit, but the best ordinary win would be 15 x 400 = 6000, the whole
  // pot. No bet is taken, so credits and pot stay unchanged.
  type("400\r");
  EXPECT_NE(run(slotcommand).find("<26>"), std::string::npos);
  EXPECT_EQ(credits(), 10000);
  EXPECT_EQ(pot(kSlot), 6000);
}

TEST_F(CasinoTest, SlotPaysByTheLastReelsAndFeedsTheJackpot) {
  // Multipliers of a bet by the symbols "$@%#*": three alike, a pair.
  const int triple[] = {-1, 15, 10, 3, 0}, pair[] = {0, 3, 2, 1, 0};
  std::set<std::string> shown;
  // At least 400 seeds are played, and more if needed until the rare "$$$" has come up, so the
  // jackpot branch is sure to be tested.
  for (std::uint32_t seed = 1; seed <= 400 || shown.count("$$$") == 0; ++seed) {
    // Pot, jackpot and credits are set back for every seed, since the sums below assume one single
    // bet.
    setgame(kSlot, 100000);
    ctx.system.updatebbsinfo([](BoardData& board) { board.counters.jackpot = 1000; });
    ctx.user.record.credits = 10000;
    ctx.random.seed(seed);
    type("200\r");
    type("q");
    const std::string said = run(slotcommand);
    // The reels turn eight times and each turn takes three draws, so the symbols that stay are
    // draws 21 to 23, each taken modulo 5.
    const std::vector<int> d = draws(seed, 24);  // eight turns of three reels; the last counts
    const int a = d[21] % 5, b = d[22] % 5, c = d[23] % 5;
    const std::string reels = {"$@%#*"[a], "$@%#*"[b], "$@%#*"[c]};
    shown.insert(reels);
    ASSERT_NE(said.find(">" + reels + "<\r\n"), std::string::npos) << said;
    // Of the 200 bet, 30 goes to the jackpot and 170 to the pot. Three alike must be tested before
    // the pairs, as they would match those too. With "##*" the pair pays 200 x 1, leaving credits
    // at 10000.
    std::int64_t won = 0;
    if (a == 0 && b == 0 && c == 0)
      won = 1000 + 30;  // the jackpot with this bet's share
    else if (a == b && b == c)
      won = 200 * triple[a];
    else if (a == b || a == c)
      won = 200 * pair[a];
    else if (b == c)
      won = 200 * pair[b];
    EXPECT_EQ(credits(), 10000 - 200 + won) << reels;
    EXPECT_EQ(ondisk().counters.jackpot, reels == "$$$" ? 0 : 1030) << reels;
    // The jackpot is paid from its own counter, so it is not taken off the pot. For "@@@" the win
    // is 3000 and the pot ends at 97170.
    const std::int32_t potafter = 100000 + 170 - (reels == "$$$" ? 0 : won);
    EXPECT_EQ(ondisk().counters.gamecredits[kSlot], potafter) << reels;
  }
  // These cover three alike, a paying pair and two pairs that pay nothing; a set counts a value as
  // 0 or 1.
  for (const char* wanted : {"@@@", "##*", "**@", "$$@"}) EXPECT_EQ(shown.count(wanted), 1u);
}

TEST_F(CasinoTest, DoubleOrNothingStopsWhenThePotCannotCoverTheStake) {
  setgame(kDouble, 2300);
  // A draw wins when its remainder by 200 is below 95, and this seed wins three times running.
  ctx.random.seed(seedwhere(3, [](const std::vector<int>& d) {
    return std::all_of(d.begin(), d.end(), [](int n) { return n % 200 < 95; });
  }));
  type("100\r");
  type("y");
  type("y");
  const std::string said = run(doubleornothingcommand);
  EXPECT_NE(said.find("<37 800><38><40 800>"), std::string::npos) << said;
  // The stake of 100 doubles to 200, 400 and 800, and the two "y" answers carry it on after the
  // first two wins. The pot goes from 2300 to 2400 with the bet and to 1600 after paying 800.
  // Another win would need more than the pot can give, so the game pays out without asking again.
  EXPECT_EQ(credits(), 10700);
  EXPECT_EQ(ondisk().counters.gamecredits[kDouble], 1600);

  // A losing first draw moves the stake from the player to the pot: 10700 to 10600 and 1600 to
  // 1700.
  ctx.random.seed(seedwhere(1, [](const std::vector<int>& d) { return d[0] % 200 >= 95; }));
  type("100\r");
  EXPECT_NE(run(doubleornothingcommand).find("<36>"), std::string::npos);
  EXPECT_EQ(credits(), 10600);
  EXPECT_EQ(pot(kDouble), 1700);
}

TEST_F(CasinoTest, GreedNeverTakesTheWinningsInItsFirstFiveSteps) {
  // A pot of 1400 is too small for the game to open.
  setgame(kGreed, 1400);
  EXPECT_NE(run(greedcommand).find("<42>"), std::string::npos);
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    setgame(kGreed, 100000);
    ctx.user.record.credits = 10000;
    ctx.random.seed(seed);
    type("y");
    type("x");  // starts; no key stops it, so greed ends it
    const std::string said = run(greedcommand);
    const std::size_t lost = said.find("<46>");
    ASSERT_NE(lost, std::string::npos) << seed;
    // Entry costs 500, which moves to the pot. The winnings must have been shown at least five
    // times before the losing item appears.
    EXPECT_GE(count(said.substr(0, lost), "<47 "), 5) << seed;
    EXPECT_EQ(credits(), 9500);
    EXPECT_EQ(pot(kGreed), 100500);
  }
  // A key typed while the winnings grow collects them.
  setgame(kGreed, 100000);
  ctx.user.record.credits = 10000;
  type("y");
  type("x");
  // The key is held back until the first winnings appear, since one queued earlier would be used
  // up before there is anything to collect. No seed is set here, because the first five steps
  // cannot lose whatever is drawn.
  typewhen("<47 ", "k");  // pressed once the first winnings show
  const std::string collected = run(greedcommand);
  EXPECT_NE(collected.find("<49 "), std::string::npos);
  EXPECT_EQ(count(collected, "<47 "), 1);
  // Skips the four characters of the item's number and blank; the conversion then stops at the
  // closing bracket.
  const long winnings = std::stol(collected.substr(collected.find("<49 ") + 4));
  EXPECT_EQ(credits(), 9500 + winnings);
}

TEST_F(CasinoTest, CrapsSettlesEveryRoundByItsRolls) {
  // With 800 in the pot, 50 is under the minimum of 100 and 450 is over the half, 400.
  setgame(kCraps, 800);
  type("50\r");
  type("450\r");
  const std::string refused = run(crapscommand);
  EXPECT_NE(refused.find("<52 100>"), std::string::npos);
  EXPECT_NE(refused.find("<53>"), std::string::npos);  // above half the pot

  // Pairs the total printed just before an item with that item's number, 56 to 62. The blank or
  // bracket at the end keeps longer numbers from matching.
  const std::regex roll("([0-9]+)<(5[6-9]|6[0-2])[ >]");
  bool twelvelost = false, eightmadelate = false;
  // Seeds are tried until both a lost first twelve and a late eight have been seen; every round on
  // the way is checked in full as well.
  for (std::uint32_t seed = 1; seed <= 3000 && !(twelvelost && eightmadelate); ++seed) {
    setgame(kCraps, 100000);
    ctx.user.record.credits = 10000;
    ctx.random.seed(seed);
    type("100\r");
    for (int k = 0; k < 60; ++k) type("k");
    const std::string said = run(crapscommand);
    std::vector<std::pair<int, int>> rolls;  // total, the item it brought
    for (auto it = std::sregex_iterator(said.begin(), said.end(), roll);
         it != std::sregex_iterator(); ++it)
      rolls.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
    ASSERT_FALSE(rolls.empty()) << said;
    const int first = rolls[0].first;
    // A first roll of 7 or 11 wins at once, 2, 3 and 12 lose at once, and other totals become the
    // point with item 60.
    int expected = first == 7 ? 56 : first == 11 ? 57 : first == 2 ? 58 : 60;
    if (first == 3 || first == 12) expected = 59;
    EXPECT_EQ(rolls[0].second, expected) << said;
    // From here the point wins and a 7 loses, while other totals roll on. Rolls of 8, 5, 9, 8
    // bring 60, 60, 60, 61 and leave 10100 credits.
    for (std::size_t i = 1; i < rolls.size(); ++i) {
      const int total = rolls[i].first;
      EXPECT_EQ(rolls[i].second, total == first ? 61 : total == 7 ? 62 : 60) << said;
    }
    const int last = rolls.back().second;
    const bool won = last == 56 || last == 57 || last == 61;
    EXPECT_EQ(credits(), won ? 10100 : 9900) << said;
    // The twelve must end the round in one roll, and the eight must take at least two other rolls
    // before it is made.
    twelvelost |= first == 12 && rolls.size() == 1;
    eightmadelate |= first == 8 && last == 61 && rolls.size() >= 4;
  }
  EXPECT_TRUE(twelvelost);
  EXPECT_TRUE(eightmadelate);
}

TEST_F(CasinoTest, RouletteKeepsTheNumberUntilItWins) {
  setgame(kRoulette, 1000000);
  ctx.random.seed(1);
  type("5\r");
  for (int k = 0; k < 300; ++k) type("y5\r");  // "5" answers the number prompt after a win
  const std::string said = run(roulettecommand, "100");
  const int spins = count(said, "<96>"), wins = count(said, "<98 ");
  ASSERT_GT(wins, 0);
  EXPECT_EQ(count(said, "<97 5>"), wins);
  // The number is asked for once at the start and again after a win, except when the run ends on
  // that win.
  const bool endedonwin = said.rfind("<98 ") > said.rfind("<100 ");
  EXPECT_EQ(count(said, "<95>"), 1 + wins - (endedonwin ? 1 : 0));
  // Every spin costs 100 and a win pays 3000, so a winning spin brings 2900 net. The pot moves by
  // the same amount the other way.
  EXPECT_EQ(credits(), 10000 + 3000 * wins - 100 * spins);
  EXPECT_EQ(ondisk().counters.gamecredits[kRoulette], 1000000 + 100 * spins - 3000 * wins);

  type("50\r");
  type("\r");
  EXPECT_NE(run(roulettecommand).find("<82>"), std::string::npos);
}

TEST_F(CasinoTest, SixSettlesTheKittyByTheRoll) {
  struct Case {
    int roll;
    std::string said;
    std::int32_t credits, pot;
  } cases[] = {
      {3, "<91>", 9900, 100100},  // declining forfeits the kitty to the pot
      {6, "<89 200>", 10100, 99900},
      {1, "<87><88>", 9900, 100100},
  };
  // The bet of 100 is matched by 100 from the pot, making a kitty of 200. A six pays it out, 9900
  // + 200 = 10100; a one loses it. The "n" matters only for the three, where the player is asked
  // whether to go on.
  for (const Case& c : cases) {
    setgame(kSix, 100000);
    ctx.user.record.credits = 10000;
    ctx.random.seed(
        seedwhere(1, [&](const std::vector<int>& d) { return d[0] % 6 + 1 == c.roll; }));
    type("n");
    const std::string said = run(sixcommand, "100");
    EXPECT_NE(said.find("<85 100 100 200 9900>"), std::string::npos) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(credits(), c.credits) << c.roll;
    EXPECT_EQ(ondisk().counters.gamecredits[kSix], c.pot) << c.roll;
  }
}

TEST_F(CasinoTest, BignumPaysForTheOrderOfTheBoxes) {
  // The five digits must differ, because the box is found by looking up the digit's rank and two
  // equal digits would get the same box.
  const std::uint32_t seed = seedwhere(5, [](const std::vector<int>& d) {
    std::set<int> digits;
    for (int n : d) digits.insert(n % 10);
    return digits.size() == 5;
  });
  std::vector<int> digits;
  for (int n : draws(seed, 5)) digits.push_back(n % 10);
  std::vector<int> descending = digits;
  std::sort(descending.begin(), descending.end(), std::greater<>());
  // The box of each digit for the order wanted: rank 0 is box a.
  auto boxes = [&](const std::vector<int>& order) {
    std::vector<std::string> keys;
    for (int d : digits) {
      const auto rank = std::find(order.begin(), order.end(), d) - order.begin();
      keys.push_back(std::string(1, static_cast<char>('a' + rank)) + "\r");
    }
    return keys;
  };
  std::vector<int> leadthenup = {descending[0]};
  // Stopping one short of the end leaves out the largest digit, which is already in front. From 9
  // 8 5 3 1 this makes 9 1 3 5 8.
  leadthenup.insert(leadthenup.end(), descending.rbegin(), descending.rend() - 1);
  std::vector<int> ascending(descending.rbegin(), descending.rend());
  // For a bet of 200, the largest number possible pays 400 and ends at 10200. Only the largest
  // digit in front pays 50, ending at 9850, and the ascending order pays nothing.
  struct Case {
    std::vector<int> order;
    std::string said;
    std::int32_t credits;
  } cases[] = {
      {descending, "<75><76 400>", 10200},
      {leadthenup, "<77><78 50>", 9850},
      {ascending, "<79>", 9800},
  };
  for (const Case& c : cases) {
    setgame(kBignum, 10000);
    ctx.user.record.credits = 10000;
    ctx.random.seed(seed);
    type("200\r");
    for (const std::string& key : boxes(c.order)) type(key);
    type("q\r");
    const std::string said = run(bignumcommand);
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(credits(), c.credits) << c.said;
    // Credits and pot both start at 10000 and only pass between each other, so their sum stays
    // 20000.
    EXPECT_EQ(ondisk().counters.gamecredits[kBignum], 20000 - c.credits) << c.said;
  }
  // A filled box is refused and asked again.
  ctx.random.seed(seed);
  type("200\r");
  // The second "a" is the refused one; the four letters after it fill the remaining boxes, so the
  // game still gets its five digits placed.
  for (const char* key : {"a\r", "a\r", "b\r", "c\r", "d\r", "e\r"}) type(key);
  EXPECT_NE(run(bignumcommand).find("<71>"), std::string::npos);
}

TEST_F(CasinoTest, GamesNotOpenSaySo) {
  EXPECT_NE(run(closedgamecommand).find("<106>"), std::string::npos);
}

}  // namespace
}  // namespace board::testing
