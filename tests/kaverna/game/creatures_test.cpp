// Dwarves, the pirate, the troll bridge and the narrow passage.
#include "tests/kaverna/game/cavefixture.h"

namespace kaverna::test {
namespace {

using Creatures = CaveFixture;

TEST_F(Creatures, DwarvesWanderOnlyBetweenFifteenAndOneTwentyOne) {
  initialise_at(3);
  // initialise_at() clears the dwarves, so they have to be placed after it. Slot 0 is filler and
  // the last slot is the pirate's.
  state().dwarf_location = {0, 19, 27, 33, 44, 64, 114};
  state().dwarf_old_location = state().dwarf_location;
  for (int turn_number = 0; turn_number < 400; ++turn_number) {
    turn("nothing");
    // Slot 0 is left out because its 0 would fail the lower limit.
    for (int slot = 1; slot < kDwarfSlots; ++slot) {
      ASSERT_GE(state().dwarf_location[slot], 15) << slot;
      ASSERT_LE(state().dwarf_location[slot], 121) << slot;
      // & binds tighter than &&, so this tests bit 8 of the place first and then the slot. A dwarf
      // may stand in such a place; only the pirate is refused.
      ASSERT_FALSE(state().conditions[state().dwarf_location[slot]] & 8 && slot == kPirateSlot)
          << "the pirate keeps out of dwarf-free places";
    }
  }
}

TEST_F(Creatures, FirstEncounterThrowsTheAxe) {
  initialise_at(3);
  GameState& s = state();
  s.dwarf_location = {0, 19, 27, 33, 44, 64, 114};
  s.dwarf_activity = 0;
  // Only new_location changes, so this turn is an arrival from 3 at 30. That is what raises the
  // activity from 0 to 1.
  s.new_location = 30;
  turn("nothing");
  EXPECT_EQ(s.dwarf_activity, 1);
  // At activity 1 one turn in twenty wakes them; find it by trying.
  int tries = 0;
  // The limit of 500 tries keeps the loop from running for ever. If the dwarves never wake, the
  // check after the loop fails. The fixed seed makes the number of tries the same in each run.
  while (s.dwarf_activity == 1 && tries++ < 500) {
    std::string out = turn("nothing");
    if (s.dwarf_activity == 2) {
      EXPECT_NE(out.find("M3\n"), std::string::npos) << out;
      EXPECT_EQ(s.place[kAxe], 30);
    } else {
      EXPECT_EQ(out, ">ok.\n");
    }
  }
  EXPECT_EQ(s.dwarf_activity, 2);
  // The dwarf that threw the axe must not stay with the player. The loop stops before the pirate's
  // slot.
  for (int slot = 1; slot < kPirateSlot; ++slot) EXPECT_NE(s.dwarf_location[slot], 30);
}

TEST_F(Creatures, AttackingDwarvesAndTheirMessages) {
  // Two dwarves already with the player attack; with activity 2 none can hit.
  initialise_at(30);
  GameState& s = state();
  s.dwarf_location = {0, 30, 30, 0, 0, 0, 0};
  // Old location and seen flag both say that the dwarves were already here, so both attack at once
  // instead of first arriving.
  s.dwarf_old_location = {0, 30, 30, 0, 0, 0, 0};
  s.dwarf_seen = {0, 1, 1, 0, 0, 0, 0};
  EXPECT_EQ(turn("nothing"),
            "There are 2 threatening little dwarves in the room with you!\n"
            "2 of them throw knives at you!!\nM6\n>ok.\n");
  EXPECT_EQ(s.dwarf_activity, 3);
  EXPECT_EQ(s.knife_location, 30);
  // The first volley raised the activity to 3, where knives can hit. Going back to 2 keeps the
  // second turn's output fixed.
  s.dwarf_activity = 2;
  EXPECT_EQ(turn("get knife"),
            "There are 2 threatening little dwarves in the room with you!\n"
            "2 of them throw knives at you!!\nM6\n>M116\n");
}

TEST_F(Creatures, ThrowingTheAxe) {
  initialise_at(30);
  GameState& s = state();
  s.dwarf_location[1] = 30;
  s.place[kLamp] = -1;
  s.prop[kLamp] = 1;
  s.place[kAxe] = -1;
  // carried must equal the number of objects whose place is -1, here the lamp and the axe.
  s.carried = 2;
  int throws = 0;
  // A throw hits or misses by chance, so the test throws until the dwarf's location becomes 0,
  // which marks him as dead. The limit of 60 ends a run without a hit, and the kill count then
  // fails.
  while (s.dwarf_location[1] != 0 && throws++ < 60) {
    s.dwarf_activity = 2;  // no knife can hit at this level
    std::string out = turn("throw axe");
    bool killed = s.dwarf_location[1] == 0;
    EXPECT_NE(out.find(killed ? ">M149\n" : ">M48\n"), std::string::npos) << out;
    EXPECT_EQ(s.place[kAxe], 30);
    EXPECT_NE(out.find("O28.0\n"), std::string::npos) << "the location is described";
    // Hit or miss, the axe lands at 30 and has to be picked up before the next throw.
    turn("get axe");
  }
  EXPECT_EQ(s.dwarves_killed, 1);
  EXPECT_EQ(s.dwarf_location[1], 0);
  s.place[kAxe] = -1;
  EXPECT_EQ(turn("throw axe"), ">M44\n") << "nothing to throw at: as kill";
}

TEST_F(Creatures, PirateTakesCarriedTreasureToHisChest) {
  initialise_at(30);
  GameState& s = state();
  s.dwarf_location[kPirateSlot] = 30;
  s.dwarf_old_location[kPirateSlot] = 30;
  s.dwarf_seen[kPirateSlot] = 1;
  s.place[kGold] = -1;
  // The coins lie on the ground while the gold is carried, and the pirate takes both. Only the
  // gold lowers carried, from 2 to 1, and the keys stay because they are no treasure.
  s.place[kCoins] = 30;
  s.prop[kCoins] = 0;
  s.place[kKeys] = -1;
  s.carried = 2;
  EXPECT_EQ(turn("nothing").substr(0, 5), "M128\n");
  EXPECT_EQ(s.place[kGold], 114);
  EXPECT_EQ(s.place[kCoins], 114);
  EXPECT_EQ(s.place[kKeys], -1);
  EXPECT_EQ(s.carried, 1);
  EXPECT_EQ(s.place[kChest], 114);
  EXPECT_EQ(s.place[kMessage], 140);
  EXPECT_EQ(s.dwarf_location[kPirateSlot], 114);
}

TEST_F(Creatures, TrollBridge) {
  // A row entry reads destination, motion, condition with three digits for each of the last two:
  // 303, 069, 000. Destinations above 300 name a special rule, and 303 is the troll bridge.
  // start() builds a new engine, so the state reference has to be taken after it.
  start({{117, "303069000,"}, {122, "303069000,"}});
  initialise_at(117);
  GameState& s = state();
  s.place[kLamp] = -1;
  s.prop[kLamp] = 1;
  // Paid: the troll is gone and the player crosses, leaving state 1.
  s.place[kTroll] = 0;
  s.fixed[kTroll] = 0;
  s.place[kTroll2] = 117;
  s.fixed[kTroll2] = 122;
  turn("cross");
  EXPECT_EQ(s.new_location, 122);
  EXPECT_EQ(s.prop[kTroll], 1);
  // The crossing only set new_location. This turn makes the player arrive at 122, so that the next
  // "cross" starts from the far side.
  turn("nothing");
  // Coming back, the troll is there again for another toll.
  EXPECT_EQ(turn("cross"), ">O33.1\n");
  EXPECT_EQ(s.new_location, 122);
  EXPECT_EQ(s.prop[kTroll], 0);
  EXPECT_EQ(s.place[kTroll], 117);
  EXPECT_EQ(s.fixed[kTroll], 122);
  EXPECT_EQ(s.place[kTroll2], 0);

  // Carrying the bear: the bridge gives way.
  initialise_at(117);
  s.place[kBear] = -1;
  s.carried = 1;
  s.prop[kBear] = 2;
  s.fixed[kBear] = 0;
  s.prop[kTroll] = 2;
  // The fall asks whether to go on, so this turn needs two lines, and turn() types only one.
  io_.type({"cross", "yes"});
  io_.take_output();
  engine_->play_turn();
  EXPECT_EQ(io_.take_output(), ">M162\nM81\n>M82\n");
  EXPECT_EQ(s.prop[kChasm], 1);
  EXPECT_EQ(s.prop[kBear], 3);
  EXPECT_EQ(s.place[kBear], 122);
  EXPECT_EQ(s.treasures_lost, 1) << "the spices are out of reach";
  EXPECT_EQ(s.new_location, 3);
  EXPECT_EQ(s.deaths, 1);
}

TEST_F(Creatures, NarrowPassageLetsOnlyTheEmeraldThrough) {
  // Rule 301 is the passage itself, and 302 leaves the emerald behind before the passage is tried.
  // "up" is motion 29 and "down" is motion 30.
  start({{100, "301029000,302030000,"}, {99, ""}});
  struct Case {
    bool emerald;
    bool keys;
    const char* typed;
    // 99 means that the player got through, and 100 that he was stopped. With emerald and keys,
    // "down" leaves the emerald at 100, but the keys still block the way.
    int reached;
    bool emerald_left;
  } cases[] = {
      {false, false, "up", 99, false}, {true, false, "up", 99, false},
      {true, true, "up", 100, false},  {false, true, "up", 100, false},
      {true, false, "down", 99, true}, {true, true, "down", 100, true},
  };
  for (const Case& c : cases) {
    initialise_at(100);
    GameState& s = state();
    s.place[kEmerald] = c.emerald ? -1 : 0;
    s.place[kKeys] = c.keys ? -1 : 3;
    s.carried = (c.emerald ? 1 : 0) + (c.keys ? 1 : 0);
    std::string out = turn(c.typed);
    EXPECT_EQ(s.new_location, c.reached) << c.typed << c.emerald << c.keys;
    // A successful move prints only the prompt, since the new location is described on the next
    // turn.
    EXPECT_EQ(out, c.reached == 100 ? ">M117\n" : ">") << c.typed;
    if (c.emerald) {
      EXPECT_EQ(s.place[kEmerald] == 100, c.emerald_left);
    }
  }
}

}  // namespace
}  // namespace kaverna::test
