// What the verbs do, one behaviour per test, each a table where it can be.
#include "kaverna/game/tables.h"
#include "tests/kaverna/game/cavefixture.h"

namespace kaverna::test {
namespace {

using Verbs = CaveFixture;

TEST_F(Verbs, NamingObjects) {
  start({{1, "8063000,"}});
  // The row of 1 links the grate's word to 8, so the bare noun acts as a motion and prints
  // nothing.
  stand_at(1);
  EXPECT_EQ(turn("grate"), ">");
  EXPECT_EQ(state().new_location, 8) << "the grate named from the road leads to it";
  stand_at(30);
  EXPECT_EQ(turn("grate"), ">I see no grate here.\n");
  EXPECT_EQ(turn("get water"), ">I see no water here.\n");
  // The water has no place of its own here; it counts as present because the full bottle is.
  state().place[kBottle] = 30;
  EXPECT_EQ(turn("water"), ">What do you want to do with the water?\n");
  // The knife is kept in knife_location and not in the place table. The first attempt sets it to
  // -1, so the second finds no knife.
  state().knife_location = 30;
  EXPECT_EQ(turn("get knife"), ">M116\n");
  EXPECT_EQ(state().knife_location, -1);
  EXPECT_EQ(turn("get knife"), ">I see no knife here.\n");
  // Two objects share the word "rod". With only the second one here, the word must still find it.
  state().place[kRod2] = 30;
  EXPECT_EQ(turn("rod"), ">What do you want to do with the rod?\n");
  EXPECT_EQ(turn("find rod"), ">M94\n");
  EXPECT_EQ(turn("find pirate"), ">M59\n") << "FIND answers for absent objects";
  stand_at(23);  // the second plant's place, in state 0
  EXPECT_EQ(turn("get plant"), ">M25\n") << "plant means the second plant here";
}

TEST_F(Verbs, TakeRules) {
  struct Case {
    const char* name;
    int object;
    std::function<void(GameState&)> setup;
    const char* typed;
    const char* reply;
    bool carried;
  } cases[] = {
      {"carried", kKeys, [](GameState& s) { s.place[kKeys] = -1; }, "get keys", "M24\n", true},
      {"fixed", kDoor, [](GameState&) {}, "get door", "M25\n", false},
      {"plant", kPlant, [](GameState& s) { s.fixed[kPlant] = -1; }, "get plant", "M115\n", false},
      {"chained bear", kBear, [](GameState& s) { s.prop[kBear] = 1; }, "get bear", "M169\n", false},
      {"chain", kChain, [](GameState& s) { s.prop[kBear] = 1; }, "get chain", "M170\n", false},
      {"full hands", kKeys, [](GameState& s) { s.carried = 7; }, "get keys", "M92\n", false},
      {"bird with rod", kBird, [](GameState& s) { s.place[kRod] = -1; }, "get bird", "M26\n",
       false},
      {"bird no cage", kBird, [](GameState&) {}, "get bird", "M27\n", false},
      {"bird", kBird, [](GameState& s) { s.place[kCage] = -1; }, "get bird", "ok.\n", true},
      {"no bottle", kWater, [](GameState& s) { s.conditions[30] = kLit | kLiquid; }, "get water",
       "M104\n", false},
      {"bottle of water", kBottle, [](GameState&) {}, "get water", "ok.\n", true},
  };
  for (const Case& c : cases) {
    initialise_at(30);
    // The object is put down before setup runs, so that a setup can override it, as "carried" does
    // with -1. Water is left out, since that case supplies it through the location's liquid flag.
    if (c.object != kWater) state().place[c.object] = 30;
    c.setup(state());
    EXPECT_EQ(turn(c.typed), std::string(">") + c.reply) << c.name;
    // The place is checked as well as the reply, so a refusal that still moved the object would
    // fail. "Full hands" sets just the counter to 7, which shows that the limit is read from there
    // and not from the places.
    EXPECT_EQ(state().place[c.object] == -1, c.carried) << c.name;
  }
  initialise_at(30);
  state().place[kBottle] = 30;
  turn("get bottle");
  EXPECT_EQ(state().place[kWater], -1) << "a carried bottle carries its water";
  // The water goes to -1 with the bottle but is not counted, so the two make one item.
  EXPECT_EQ(state().carried, 1);
  state().place[kBird] = 30;
  // State 1 is the caged bird. Unlike the water it counts by itself: 1 for the bottle, plus cage
  // and bird, makes 3.
  state().prop[kBird] = 1;
  state().place[kCage] = 30;
  turn("get cage");
  EXPECT_EQ(state().place[kBird], -1) << "the caged bird comes with the cage";
  EXPECT_EQ(state().carried, 3);
  turn("drop cage");
  EXPECT_EQ(state().place[kBird], 30);
  EXPECT_EQ(state().place[kCage], 30);
  turn("drop bottle");
  // Dropped water goes to place 0, not to the location, because it is found through the bottle.
  // The count falls from 3 to 1 with the cage and bird, then to 0.
  EXPECT_EQ(state().place[kWater], 0);
  EXPECT_EQ(state().carried, 0);
}

TEST_F(Verbs, DropRules) {
  initialise_at(19);  // the snake's place
  // Writing the place directly bypasses TAKE, so the test must also set the carried count that
  // DROP will lower.
  state().place[kBird] = -1;
  state().prop[kBird] = 1;
  state().carried = 1;
  EXPECT_EQ(turn("drop bird"), ">M30\n");
  // Place 0 takes the snake out of the cave. The bird lands at 19 with state 0, out of its cage.
  EXPECT_EQ(state().place[kSnake], 0);
  EXPECT_EQ(state().place[kBird], 19);
  EXPECT_EQ(state().prop[kBird], 0);

  initialise_at(140);  // the vending machine
  state().place[kCoins] = -1;
  state().carried = 1;
  EXPECT_EQ(turn("drop coins"), ">O39.0\n");
  // The coins are used up instead of landing at 140, and the batteries appear there in their
  // stead.
  EXPECT_EQ(state().place[kCoins], 0);
  EXPECT_EQ(state().place[kBatteries], 140);
  EXPECT_EQ(state().carried, 0);

  struct Vase {
    int location;
    bool pillow;
    const char* reply;
    int state;
    int fixed;
  } vases[] = {
      {96, false, "ok.\n", 0, 0},
      {50, true, "O58.1\n", 0, 0},
      {50, false, "O58.3\n", 2, -1},
  };
  // The number in the reply is not the state that is kept: O58.1 goes with state 0, O58.3 with
  // state 2. Only the broken vase also gets fixed -1.
  for (const Vase& v : vases) {
    initialise_at(v.location);
    state().place[kVase] = -1;
    state().prop[kVase] = 0;
    state().carried = 1;
    // Place 0 keeps the pillow out of the way, so the two cases at 50 differ in nothing else.
    state().place[kPillow] = v.pillow ? v.location : 0;
    EXPECT_EQ(turn("drop vase"), std::string(">") + v.reply) << v.location;
    EXPECT_EQ(state().prop[kVase], v.state);
    EXPECT_EQ(state().fixed[kVase], v.fixed);
  }
}

TEST_F(Verbs, GrateMessagesThirtyFourToThirtySeven) {
  struct Case {
    int before;
    const char* typed;
    const char* reply;
    int after;
  } cases[] = {
      {0, "lock grate", "M34\n", 0},
      {1, "lock grate", "M35\n", 0},
      {0, "unlock grate", "M36\n", 1},
      {1, "open grate", "M37\n", 1},
  };
  // The reply is 34, plus 1 if the grate was open, plus 2 for unlocking. Opening an open grate
  // gives 34 + 1 + 2 = 37. The state afterwards depends on the verb alone.
  for (const Case& c : cases) {
    initialise_at(8);
    state().place[kKeys] = -1;
    state().prop[kGrate] = static_cast<Word>(c.before);
    EXPECT_EQ(turn(c.typed), std::string(">") + c.reply) << c.typed << c.before;
    EXPECT_EQ(state().prop[kGrate], c.after);
  }
  // Starting again takes the keys away, so both commands stop at M31 before the grate's state
  // matters.
  initialise_at(8);
  EXPECT_EQ(turn("open grate"), ">M31\n");
  EXPECT_EQ(turn("open"), ">M31\n") << "the grate is the one lockable thing here";
}

TEST_F(Verbs, ChainAndBear) {
  // The turns below form one sequence, each relying on the state left by the one before. The bear
  // goes from 0 to 1 when fed and to 2 when freed, and the chain from 1 to 0 and then to 2.
  initialise_at(130);
  state().place[kKeys] = -1;
  state().prop[kChain] = 1;
  EXPECT_EQ(turn("unlock chain"), ">M41\n") << "the bear is hungry";
  state().place[kFood] = -1;
  EXPECT_EQ(turn("feed bear"), ">M168\n");
  EXPECT_EQ(state().prop[kBear], 1);
  EXPECT_EQ(turn("unlock chain"), ">M171\n");
  EXPECT_EQ(state().prop[kChain], 0);
  EXPECT_EQ(state().fixed[kChain], 0);
  EXPECT_EQ(state().prop[kBear], 2) << "the bear follows once freed";
  EXPECT_EQ(state().fixed[kBear], 0);
  EXPECT_EQ(turn("unlock chain"), ">M37\n");
  // The bear can be taken now that its state is 2; at state 1 TAKE refuses it with M169.
  EXPECT_EQ(turn("get bear"), ">ok.\n");
  EXPECT_EQ(turn("get chain"), ">ok.\n");
  EXPECT_EQ(turn("lock chain"), ">M172\n");
  // Locking the carried chain puts it down at 130 in state 2, not in its first state 1. The next
  // LOCK treats 2 as locked too.
  EXPECT_EQ(state().prop[kChain], 2);
  EXPECT_EQ(state().place[kChain], 130);
  EXPECT_EQ(turn("lock chain"), ">M34\n");
}

TEST_F(Verbs, ClamOpensIntoOysterAndPearl) {
  struct Case {
    bool trident;
    bool carried;
    const char* typed;
    const char* reply;
  } cases[] = {
      {true, false, "lock clam", "M61\n"},
      {false, false, "open clam", "M122\n"},
      {true, true, "open clam", "M120\n"},
      {true, false, "open clam", "M124\n"},
  };
  for (const Case& c : cases) {
    initialise_at(103);
    if (c.trident) state().place[kTrident] = -1;
    // Carrying the clam is refused even with the trident in hand, so this check comes before the
    // opening.
    if (c.carried) state().place[kClam] = -1;
    EXPECT_EQ(turn(c.typed), std::string(">") + c.reply) << c.typed;
  }
  // These checks read what the last case left behind, so the successful opening must stay last in
  // the table.
  EXPECT_EQ(state().place[kClam], 0);
  EXPECT_EQ(state().place[kOyster], 103);
  EXPECT_EQ(state().place[kPearl], 105);
}

TEST_F(Verbs, FeeFieFoeFooOnConsecutiveTurns) {
  initialise_at(50);
  // Place 0 means the eggs are gone, and the finished sequence brings them back to 92.
  state().place[kEggs] = 0;
  EXPECT_EQ(turn("fee"), ">ok.\n");
  EXPECT_EQ(turn("fie"), ">ok.\n");
  EXPECT_EQ(turn("foe"), ">ok.\n");
  EXPECT_EQ(turn("foo"), ">O56.2\n");
  EXPECT_EQ(state().place[kEggs], 92);
  for (const char* word : {"fee", "fie", "foe"}) turn(word);
  EXPECT_EQ(turn("foo"), ">M42\n") << "the eggs are already home";

  initialise_at(50);
  state().place[kEggs] = -1;
  turn("fee");
  turn("fie");
  // Any other command between the words breaks the sequence, so "foe" is then a word out of turn
  // with nothing under way. After a fresh "fee", skipping "fie" earns the different reply M151.
  turn("nothing");
  EXPECT_EQ(turn("foe"), ">M42\n");
  EXPECT_EQ(turn("fee"), ">ok.\n");
  EXPECT_EQ(turn("foe"), ">M151\n") << "a sequence was under way";
  EXPECT_EQ(turn("fum"), ">M42\n");
  // The eggs stay in hand, because neither broken sequence may move them.
  EXPECT_EQ(state().place[kEggs], -1);
}

TEST_F(Verbs, PouringOnThePlantGrowsIt) {
  initialise_at(25);
  state().place[kBottle] = -1;
  state().place[kWater] = -1;
  state().place[kLamp] = -1;
  state().prop[kLamp] = 1;
  // Three places are -1 but the count is 2: the bottle and its water are one item, the lamp the
  // other.
  state().carried = 2;
  // An earlier visit makes the location come back in its short form, S25 instead of L25, when it
  // is shown again after the plant has grown.
  state().visits[25] = 1;
  EXPECT_EQ(turn("pour water"), ">O24.1\nS25\nO24.2\n");
  EXPECT_EQ(state().prop[kPlant], 2);
  // The second plant follows at half the first one's state, 2 / 2 = 1. The bottle's state 1 means
  // empty.
  EXPECT_EQ(state().prop[kPlant2], 1);
  EXPECT_EQ(state().prop[kBottle], 1);
  EXPECT_EQ(turn("pour"), ">pour what?\n");
  // State 2 marks oil in the bottle. It is set by hand together with the oil's place, since the
  // two must agree.
  state().prop[kBottle] = 2;
  state().place[kOil] = -1;
  EXPECT_EQ(turn("pour oil"), ">M112\n");
}

TEST_F(Verbs, KillTheDragon) {
  initialise_at(119);
  // The gold starts at 121 and the player at 119, to show that the kill gathers things from both
  // sides at 120.
  state().place[kGold] = 121;
  state().place[kLamp] = -1;
  state().prop[kLamp] = 1;
  // The question is asked and answered within one play_turn, so both lines must be waiting before
  // it starts. The second prompt in the output is the one that reads "yes".
  io_.type({"kill dragon", "yes"});
  io_.take_output();
  engine_->play_turn();
  EXPECT_EQ(io_.take_output(), ">M49\n>O31.1\n");
  EXPECT_EQ(state().new_location, 120);
  EXPECT_EQ(state().place[kDragon], 120);
  EXPECT_EQ(state().place[kRug], 120);
  EXPECT_EQ(state().fixed[kRug], 0);
  EXPECT_EQ(state().prop[kRug], 0) << "the rug can be scored at the building";
  EXPECT_EQ(state().place[kGold], 120);
  // The move to 120 is carried out at the start of this turn, which lists the dead dragon, the rug
  // and the gold before it answers.
  EXPECT_EQ(turn("kill dragon"), "L120\nO31.2\nO50.0\nO62.0\n>M167\n");
}

TEST_F(Verbs, QuitAsksFirst) {
  initialise_at(3);
  // The answer is read in the same turn as QUIT. A refusal leaves the game playing, while "y" ends
  // it and records that the player gave up.
  io_.type({"quit", "n"});
  engine_->play_turn();
  EXPECT_EQ(engine_->status(), GameStatus::Playing);
  io_.type({"quit", "y"});
  engine_->play_turn();
  EXPECT_EQ(engine_->status(), GameStatus::Ended);
  EXPECT_EQ(state().gave_up, 1);
  initialise_at(3);
  turn("save");
  // SAVE ends the turn with a status, which tells the caller of play_turn that a save is wanted.
  EXPECT_EQ(engine_->status(), GameStatus::SaveRequested);
}

}  // namespace
}  // namespace kaverna::test
