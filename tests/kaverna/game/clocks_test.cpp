// The lamp, closing the cave, death and the score.
#include "tests/kaverna/game/cavefixture.h"

namespace kaverna::test {
namespace {

using Clocks = CaveFixture;

// Each turn takes one from lamp_life before the command is read, so a lamp message comes ahead of
// the prompt. From 32 the first turn gives 31 and is silent, and the second gives 30 and warns.
TEST_F(Clocks, LampWarnsOnceThenGoesOut) {
  initialise_at(30);
  GameState& s = state();
  s.place[kLamp] = -1;
  s.prop[kLamp] = 1;
  s.lamp_life = 32;
  EXPECT_EQ(turn("nothing"), ">ok.\n");
  EXPECT_EQ(turn("nothing"), "M183\n>ok.\n") << "no batteries anywhere";
  EXPECT_EQ(s.lamp_life, 30);
  // These 29 turns take the life from 30 down to 1, and their plain replies show that the warning
  // is not repeated. The next turn reaches zero, which puts out the lamp and stores -1.
  for (int left = 29; left > 0; --left) EXPECT_EQ(turn("nothing"), ">ok.\n") << left;
  EXPECT_EQ(turn("nothing"), "M184\n>ok.\n");
  EXPECT_EQ(s.lamp_life, -1);
  EXPECT_EQ(s.prop[kLamp], 0);
  EXPECT_EQ(turn("light lamp"), ">M184\n");
  // Out of the cave with a dead lamp, the game is over.
  stand_at(5);
  turn("nothing");
  EXPECT_EQ(engine_->status(), GameStatus::Ended);
  EXPECT_EQ(s.gave_up, 1);
}

// Batteries carried when the life falls to 30 are used at once: 30 plus 2500 gives 2530. They are
// then dropped where the player stands, so carried falls from 2 to 1.
TEST_F(Clocks, FreshBatteriesRenewTheLamp) {
  initialise_at(30);
  GameState& s = state();
  s.place[kLamp] = -1;
  s.prop[kLamp] = 1;
  s.place[kBatteries] = -1;
  s.carried = 2;
  s.lamp_life = 31;
  EXPECT_EQ(turn("nothing"), "M188\n>ok.\n");
  EXPECT_EQ(s.lamp_life, 2530);
  EXPECT_EQ(s.prop[kBatteries], 1);
  EXPECT_EQ(s.place[kBatteries], 30);
  EXPECT_EQ(s.carried, 1);
  // Setting 31 again brings the next turn back to the limit of 30. The batteries now have state 1,
  // so another message appears and nothing is renewed.
  s.lamp_life = 31;
  EXPECT_EQ(turn("nothing"), "M189\n>ok.\n") << "the batteries are used";
}

TEST_F(Clocks, TheCaveClosesAndTheBlastScores) {
  initialise_at(30);
  GameState& s = state();
  // With no treasure left unseen, clock1 runs down by one a turn here: 2, 1, then 0, which
  // announces the closing and leaves -1.
  s.treasures_unseen = 0;
  s.clock1 = 2;
  s.place[kKeys] = -1;
  s.carried = 1;
  turn("nothing");
  EXPECT_EQ(turn("nothing"), "M129\n>ok.\n");
  EXPECT_EQ(s.closing, 1);
  EXPECT_EQ(s.clock1, -1);
  EXPECT_EQ(s.place[kTroll2], 117);
  s.clock2 = 2;
  turn("nothing");
  // The turn that closes the cave ends before any command is read, so the expected output has no
  // prompt. The typed line stays in the queue until the next turn() clears it.
  io_.type({"nothing"});
  io_.take_output();
  engine_->play_turn();
  EXPECT_EQ(io_.take_output(), "M132\nL115\n") << "the turn ends with the repository shown";
  EXPECT_EQ(s.closed, 1);
  EXPECT_EQ(s.location, 115);
  EXPECT_EQ(s.place[kKeys], 0);
  EXPECT_EQ(s.carried, 0);
  // In the repository an object's state is stored as -1 minus its real state, so -2 stands for 1.
  // Taking the bottle leaves the -2, and the turn after it turns the value into 1.
  EXPECT_EQ(s.prop[kBottle], -2);
  EXPECT_EQ(s.place[kRod2], 116);
  EXPECT_EQ(turn("blast"), ">M67\n") << "the rod is not yet taken";
  EXPECT_EQ(turn("get bottle"), ">ok.\n");
  EXPECT_EQ(s.prop[kBottle], -2);
  turn("nothing");
  EXPECT_EQ(s.prop[kBottle], 1) << "a carried object of the repository takes its real state";

  // The bonus depends on where the player and the second rod are. Player at 116 and rod at 115
  // gives 45 points, the reverse gives 30, and a rod beside the player gives 25.
  struct Blast {
    int location;
    bool rod_here;
    int bonus;
    int points;
  } blasts[] = {{116, false, 133, 45}, {115, false, 134, 30}, {116, true, 135, 25}};
  for (const Blast& b : blasts) {
    GameState saved = s;
    s.location = s.new_location = b.location;
    s.prop[kRod2] = 0;
    // 115 and 116 add up to 231, so the subtraction gives the other end of the repository: 231 -
    // 116 = 115.
    s.place[kRod2] = static_cast<Word>(b.rod_here ? b.location : 231 - b.location);
    turn("blast");
    EXPECT_EQ(engine_->status(), GameStatus::Ended);
    EXPECT_EQ(s.bonus, b.bonus);
    io_.take_output();
    engine_->final_score();
    std::string out = io_.take_output();
    EXPECT_NE(out.find("Bonus:              " + std::to_string(b.points) + "\n"), std::string::npos)
        << out;
    s = saved;
    // Initialising makes the ended engine playable again but also resets the state, so the saved
    // closed cave has to be put back after it.
    engine_->initialise();
    engine_->state() = saved;
  }
}

TEST_F(Clocks, ThreeDeathsEndTheGame) {
  initialise_at(30);
  GameState& s = state();
  s.place[kLamp] = -1;
  s.prop[kLamp] = 1;
  s.place[kKeys] = -1;
  s.carried = 2;
  // Objects carried at death fall at before_previous, which is why the keys are expected at 40.
  // The lamp is the exception and goes to location 1.
  s.before_previous = 40;
  s.place[kMirror] = 30;
  // Breaking the mirror kills once the cave is closed; closing itself is off
  // so that each death offers another life.
  s.closed = 1;
  for (int death = 0; death < 3; ++death) {
    io_.type({"break mirror", "yes"});
    io_.take_output();
    engine_->play_turn();
    // Each death uses the next pair of messages, a question and then an answer: 81 and 82, 83 and
    // 84, 85 and 86. The third "yes" still prints 86, but the game ends.
    std::string question = std::to_string(81 + 2 * death);
    EXPECT_EQ(io_.take_output(), ">M197\nM" + question + "\n>" +
                                     (death < 2 ? "M" + std::to_string(82 + 2 * death) + "\n"
                                                : "M" + std::to_string(82 + 2 * death) + "\n"));
    EXPECT_EQ(s.deaths, death + 1);
    if (death == 0) {
      EXPECT_EQ(s.place[kLamp], 1) << "the lamp goes back to the road";
      EXPECT_EQ(s.place[kKeys], 40);
      EXPECT_EQ(s.prop[kLamp], 0);
      EXPECT_EQ(s.carried, 0);
      EXPECT_EQ(s.new_location, 3);
    }
    if (death < 2) {
      EXPECT_EQ(engine_->status(), GameStatus::Playing);
    }
    // A new life starts at 3, so the player is moved back beside the mirror for the next death.
    s.location = s.new_location = 30;
  }
  EXPECT_EQ(engine_->status(), GameStatus::Ended) << "there is no fourth life";

  initialise_at(30);
  s.place[kMirror] = 30;
  s.closed = 1;
  io_.type({"break mirror", "no"});
  engine_->play_turn();
  EXPECT_EQ(engine_->status(), GameStatus::Ended) << "declining ends the game";
  EXPECT_EQ(s.deaths, 1);
}

TEST_F(Clocks, ScoreLines) {
  initialise_at(3);
  GameState& s = state();
  // stand_at() leaves the activity at 2, which would add the 25 points for getting well in.
  s.dwarf_activity = 0;
  io_.take_output();
  // 30 for survival is the only part with a line of its own. The other 6 are 2 that are always
  // added in this test and 4 for not giving up.
  EXPECT_EQ(engine_->final_score(), 36);
  EXPECT_EQ(io_.take_output(),
            "Treasures:          0\nSurvival:           30\nScore:              36\n");
  s.prop[kGold] = 0;
  s.place[kGold] = 3;  // 12 points at the building
  s.prop[kChest] = 0;  // seen only: 2
  s.prop[kRug] = 1;
  s.place[kRug] = 3;  // in state 1 only seen: 2
  s.prop[kEggs] = 0;
  s.place[kEggs] = 3;  // 16
  s.deaths = 1;
  s.dwarf_activity = 1;
  s.closing = 1;
  s.closed = 1;
  s.gave_up = 1;
  s.place[kMagazine] = 108;
  io_.take_output();
  // The parts are treasures 12 + 2 + 2 + 16 = 32, survival 30 - 10 for one death, 25 for getting
  // well in, 25 and 10 for the closed cave, 2 as before, and 1 for the magazine at 108. Giving up
  // has cost the 4.
  EXPECT_EQ(engine_->final_score(), 32 + 20 + 25 + 25 + 10 + 2 + 1);
  EXPECT_EQ(io_.take_output(),
            "Treasures:          32\nSurvival:           20\nGetting well in:    25\n"
            "Masters section:    25\nBonus:              10\nScore:              115\n");
  // Three deaths use up all 30 survival points, and a part worth nothing gets no line.
  s.deaths = 3;
  io_.take_output();
  engine_->final_score();
  EXPECT_EQ(io_.take_output().find("Survival"), std::string::npos);
}

}  // namespace
}  // namespace kaverna::test
