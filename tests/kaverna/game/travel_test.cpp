// Travel rows as written, checked at start, and the travel search.
#include "kaverna/game/travelrows.h"
#include "tests/kaverna/game/cavefixture.h"

namespace kaverna::test {
namespace {

// Fills one location's row and leaves the other 145 empty. Empty rows are accepted, so a fault
// found by a test comes from the row it passed in. The location must be 0 to 145.
std::variant<TravelTable, TravelFault> parse_one(int location, std::string_view row) {
  std::array<std::string_view, 146> rows{};
  rows[location] = row;
  return parse_travel_rows(rows);
}

TEST(TravelRows, TellingRowsParse) {
  // An entry reads from the right: three digits of condition, three of motion, and the rest is the
  // destination. 8011303 gives 8, 11 and 303; 593011000 gives 593, 11 and 0.
  auto parsed = parse_one(9, "8011303,8029303,593011000,10017000,");
  ASSERT_TRUE(std::holds_alternative<TravelTable>(parsed));
  const auto& row = std::get<TravelTable>(parsed)[9];
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(row[0], (TravelEntry{8, 11, 303}));
  EXPECT_EQ(row[2], (TravelEntry{593, 11, 0}));
  EXPECT_EQ(row[3], (TravelEntry{10, 17, 0}));
}

TEST(TravelRows, BadRowsAreFatalErrors) {
  struct Case {
    int location;
    const char* row;
    int fatal;
  } cases[] = {
      {5, "1001600,", 37},
      {5, "1001699,", 37},
      {5, "1001800,", 37},
      {5, "304001000,", 38},
      {5, "146001000,", 38},
      {5, "0001000,", 38},
      {5, "1000000,", 38},
      {5, "1078000,", 38},
      {5, "702001000,", 38},
      {5, "abc,", 38},
      {5, "1001000,,", 38},
      {5,
       "1001000,1001000,1001000,1001000,1001000,1001000,1001000,1001000,1001000,"
       "1001000,1001000,1001000,1001000,1001000,1001000,1001000,1001000,1001000,",
       33},
      {10, "301001000,", 38},  // 199 - 10 is no location
  };
  // Conditions 600, 699 and 800 give fatal 37, while 53 takes both ends of the band 700 to 799.
  // Eighteen entries in one row give 33. The other bad destinations, motions and stray text give
  // 38.
  for (const Case& c : cases) {
    auto parsed = parse_one(c.location, c.row);
    ASSERT_TRUE(std::holds_alternative<TravelFault>(parsed)) << c.row;
    EXPECT_EQ(std::get<TravelFault>(parsed).fatal_number, c.fatal) << c.row;
  }
  EXPECT_TRUE(std::holds_alternative<TravelTable>(parse_one(5, "1001700,1001799,701001000,")));
  // The same entry that fails at 10 parses here, because 199 - 99 = 100 is a location. Whether 301
  // is valid depends on the row it stands in.
  EXPECT_TRUE(std::holds_alternative<TravelTable>(parse_one(99, "301001000,")));
}

TEST(TravelRows, TheShippedCaveIsValid) {
  auto parsed = parse_travel_rows(kTravelRows);
  ASSERT_TRUE(std::holds_alternative<TravelTable>(parsed))
      << std::get<TravelFault>(parsed).location << " " << std::get<TravelFault>(parsed).entry;
}

using TravelSearch = CaveFixture;

// 141006050 at 5: with motion 6, half the draws reach 141, the rest fall
// through to the next entry.
TEST_F(TravelSearch, PerCentEntryFallsThroughToTheNextOne) {
  start({{5, "141006050,6006000,1043000,"}, {141, "5001000,"}, {6, "5006000,"}});
  CaveRandom probe;
  int to_141 = 0, to_6 = 0;
  for (int trial = 0; trial < 200; ++trial) {
    // The generator is copied before the turn draws from it, so the first number from the copy
    // foretells the branch: below 50 leads to 141, otherwise to 6.
    probe = engine_->random();
    bool expect_141 = probe.next() % 100 < 50;
    stand_at(5);
    turn("forest");
    int reached = state().new_location;
    EXPECT_EQ(reached, expect_141 ? 141 : 6) << trial;
    (reached == 141 ? to_141 : to_6) += 1;
  }
  // The two counts add up to 200 and should lie near 100 each. The wide margin still catches a
  // generator that keeps choosing one side.
  EXPECT_GT(to_141, 60);
  EXPECT_GT(to_6, 60);
}

TEST_F(TravelSearch, ConditionsOnObjectsAndStates) {
  // Grate shut: the locked message; open: through. Carrying the keys: 20.
  start({{9, "8011303,593011000,20030101,21030000,"}, {8, ""}});
  stand_at(9);
  // With the grate's state at 0 the entry to 8 is passed over and 593 is used. It prints message
  // 593 - 500 = 93 and leaves the player at 9.
  EXPECT_EQ(turn("out"), ">M93\n");
  EXPECT_EQ(state().new_location, 9);
  state().prop[kGrate] = 1;
  turn("out");
  EXPECT_EQ(state().new_location, 8);
  stand_at(9);
  turn("down");
  EXPECT_EQ(state().new_location, 21);
  // Place -1 means carried. Only then does 20030101 apply; without the keys the search went on to
  // 21030000.
  state().place[kKeys] = -1;
  stand_at(9);
  turn("down");
  EXPECT_EQ(state().new_location, 20);
}

TEST_F(TravelSearch, RefusalsByMotion) {
  struct Case {
    const char* typed;
    const char* reply;
  } cases[] = {
      {"crawl", "M80\n"}, {"xyzzy", "M42\n"}, {"plugh", "M42\n"}, {"find north", "M59\n"},
      {"out", "M11\n"},   {"in", "M11\n"},    {"left", "M10\n"},  {"forward", "M10\n"},
      {"ne", "M9\n"},     {"up", "M9\n"},     {"d", "M9\n"},      {"bedquilt", "M12\n"},
      {"cave", "M57\n"},
  };
  for (const Case& c : cases) {
    // Each case starts afresh at 3, and the check on new_location shows that a refusal moves
    // nobody.
    stand_at(3);
    EXPECT_EQ(turn(c.typed), std::string(">") + c.reply) << c.typed;
    EXPECT_EQ(state().new_location, 3) << c.typed;
  }
  stand_at(20);
  EXPECT_EQ(turn("cave"), ">M58\n");
}

TEST_F(TravelSearch, ForcedLocationsMoveOnAtOnce) {
  start({{3, "141003000,"}, {141, "5001000,"}, {5, ""}});
  stand_at(3);
  // A turn only sets new_location. The arrival at 141 is carried out at the start of the next
  // turn.
  turn("enter");
  EXPECT_EQ(state().new_location, 141);
  io_.type({"nothing"});
  io_.take_output();
  engine_->play_turn();
  // One play_turn describes 141, moves on and describes 5 before it reads the command, so 141
  // never prompts.
  EXPECT_EQ(io_.take_output(), "L141\nL5\n>ok.\n");
  EXPECT_EQ(state().location, 5);
  // The forced location is still recorded as the previous one, though its visit is not counted.
  // BACK therefore has to look one step further, to 3, as the second half checks.
  EXPECT_EQ(state().previous, 141);
  EXPECT_EQ(state().visits[141], 0);
  // Back from 5 returns past the forced location.
  start({{3, "141003000,"}, {141, "5001000,"}, {5, "3044000,"}});
  stand_at(3);
  turn("enter");
  turn("nothing");
  turn("back");
  EXPECT_EQ(state().new_location, 3);
}

TEST_F(TravelSearch, BackLookAndNull) {
  start({{3, "4043000,"}, {4, "3044000,"}});
  const std::string at3 = "L3\nO1.0\nO2.0\nO19.0\nO20.0\n";
  stand_at(3);
  turn("east");
  // This turn carries out the move to 4, so that 3 becomes the previous location for BACK.
  EXPECT_EQ(turn("nothing"), "L4\n>ok.\n");
  EXPECT_EQ(turn("back"), ">");
  EXPECT_EQ(state().new_location, 3);
  EXPECT_EQ(turn("look"), at3 + ">M15\n");
  // LOOK forgets the visit, so the location comes back in full.
  EXPECT_EQ(turn("look"), at3 + ">M15\n");
  EXPECT_EQ(turn("look"), at3 + ">M15\n");
  EXPECT_EQ(turn("look"), at3 + ">") << "M15 only the first three times";
  EXPECT_EQ(turn("null"), at3 + ">");
  stand_at(3);
  // No move has been made since stand_at, so there is nowhere to go back to. With 60 as the
  // previous location, the reply changes because the row of 3 has no entry leading there.
  EXPECT_EQ(turn("back"), ">M91\n");
  state().previous = 60;
  EXPECT_EQ(turn("back"), ">M140\n");
}

}  // namespace
}  // namespace kaverna::test
