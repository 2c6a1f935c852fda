// Commands as typed, and what the parser makes of them.
#include "kaverna/game/vocabulary.h"
#include "tests/kaverna/game/cavefixture.h"

#include <algorithm>

namespace kaverna::test {
namespace {

// Entry 0 is out of order on purpose, so the comparison starts with entries 1 and 2. Equal
// neighbours are allowed because a word may stand there several times with different codes.
TEST(Vocabulary, SortedFromEntryOneWithTheSentinelFirst) {
  EXPECT_EQ(kVocabulary[0].word, "spelunker today");
  for (std::size_t i = 2; i < kVocabulary.size(); ++i)
    EXPECT_LE(kVocabulary[i - 1].word, kVocabulary[i].word) << i;
  EXPECT_FALSE(lookup_word("spelunker today"));
}

// A code is the word's class times 1000 plus its value: motions from 0, objects from 1000, verbs
// from 2000 and special words from 3000.
TEST(Vocabulary, LooksUpWordsAndHomonyms) {
  struct Case {
    const char* word;
    // The lookup gives the word's lowest code that is not below this. "steps" is motion 34 from 0
    // but object 7 from 1000, and "xyzzy" is unknown from 3000 because its code lies lower.
    int minimum;
    int code;  // -1: unknown
  } cases[] = {
      {"?", 0, 3051},        {"above", 0, 29},
      {"y2", 0, 55},         {"fee", 0, 2025},
      {"fee", 3000, 3001},   {"fum", 3000, 3005},
      {"plant", 0, 1024},    {"plant", 1025, 1025},
      {"rod", 0, 1005},      {"steps", 0, 34},
      {"steps", 1000, 1007}, {"troll", 0, 1033},
      {"xyzzy", 3000, -1},   {"bogus", 0, -1},
      {"", 0, -1},           {"abracadabrabracadabra", 0, -1},
  };
  for (const Case& c : cases) {
    auto found = lookup_word(c.word, c.minimum);
    if (c.code < 0) {
      EXPECT_FALSE(found) << c.word;
      continue;
    }
    ASSERT_TRUE(found) << c.word;
    // Puts the two parts together again: troll is class 1 and value 33, so 1 * 1000 + 33 = 1033.
    EXPECT_EQ(static_cast<int>(found->word_class) * 1000 + found->value, c.code) << c.word;
  }
}

using Parser = CaveFixture;

// Placed at the hut-side spot 3 with the lamp, keys, food and bottle lying there.
TEST_F(Parser, EdgeCasesAsTyped) {
  struct Case {
    const char* typed;
    // What follows the first prompt. A reply ending in ">" means that the command was refused or
    // only answered, and the same turn asked again and met the end of the script.
    const char* reply;
  } cases[] = {
      {"get", "get what?\n"},
      {"lamp", "What do you want to do with the lamp?\n"},
      {"LAMP", "What do you want to do with the lamp?\n"},
      {"north south", "bad grammar...\n>"},
      {"lamp keys", "bad grammar...\n>"},
      {"take drop", "bad grammar...\n>"},
      {"pirate", "I see no pirate here.\n"},
      {"get pirate", "I see no pirate here.\n"},
      {"help", "M51\n>"},
      {"get help", "M51\n>"},
      {"say xyzzy", "Okay.\nxyzzy\n"},
      {"say", "say what?\n"},
      {"nothing", "ok.\n"},
      {"eat", "This intransitive not implemented yet\n"},
      {"drop", "drop what?\n"},
      {"walk", "M43\n"},
      {"inventory", "M98\n"},
      {"open", "M28\n"},
  };
  for (const Case& c : cases) {
    // Only the player's position is reset between cases; the objects keep their state. The list
    // works because none of its commands moves the lamp, keys, food or bottle away from 3.
    stand_at(3);
    EXPECT_EQ(turn(c.typed), std::string(">") + c.reply) << c.typed;
  }
}

// All three lines are read in a single turn, since neither an unknown word nor an empty line ends
// it. The reply to the unknown word is one of three messages, so each is accepted.
TEST_F(Parser, UnknownWordsAreAnsweredAndTheNextLineRead) {
  stand_at(3);
  io_.type({"frobnicate", "", "lamp"});
  engine_->play_turn();
  std::string out = io_.take_output();
  EXPECT_TRUE(out.starts_with(">M60\n") || out.starts_with(">M61\n") || out.starts_with(">M13\n"))
      << out;
  // The empty line gets no reply, only another prompt, which is why two prompts stand together.
  EXPECT_TRUE(out.ends_with(">>What do you want to do with the lamp?\n")) << out;
}

// Spaces around a word are skipped. Of the 26 letters typed, the first 19, a to s, are kept.
TEST_F(Parser, LongWordsAreCutAtNineteen) {
  stand_at(3);
  EXPECT_EQ(turn("  lamp     "), ">What do you want to do with the lamp?\n");
  turn("say abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(std::string(state().word2.data()), "abcdefghijklmnopqrs");
}

TEST_F(Parser, HelpHelpListsMotionsAndVerbsSixToALineInPages) {
  for (const char* typed : {"help help", "? ?"}) {
    stand_at(3);
    // The empty line answers the pause between pages. The list does not end the turn, so "nothing"
    // is needed to finish it.
    io_.type({typed, "", "nothing"});
    io_.take_output();
    engine_->play_turn();
    std::string out = io_.take_output();
    // Each word is padded to twelve columns, so six of them fill a line of 72.
    EXPECT_TRUE(out.starts_with(
        ">above       across      ascend      attack      awkward     back        \n"))
        << out;
    EXPECT_EQ(out.find("lamp "), std::string::npos) << "objects are not listed";
    EXPECT_EQ(out.find("abra"), std::string::npos) << "special words are not listed";
    // The search stops at the line end just before the bell, which the count below leaves out.
    std::size_t page = out.find("\n\aEnter <RETURN> to continue\n\n");
    ASSERT_NE(page, std::string::npos);
    EXPECT_EQ(std::count(out.begin(), out.begin() + static_cast<long>(page), '\n'), 20);
    EXPECT_TRUE(out.ends_with("y2          \n>ok.\n")) << out.substr(out.size() - 100);
  }
}

TEST_F(Parser, TakeAloneTakesTheOnlyObjectHere) {
  stand_at(3);
  EXPECT_EQ(turn("take"), ">take what?\n");  // four objects lie at 3
  // Place 0 is nowhere. With these three gone the lamp is the only object left at 3, and "take" no
  // longer has to ask which one is meant.
  for (int object : {kKeys, kFood, kBottle}) state().place[object] = 0;
  EXPECT_EQ(turn("take"), ">ok.\n");
  EXPECT_EQ(state().place[kLamp], -1);
  EXPECT_EQ(state().carried, 1);
}

// Capitals make no difference, further words after "quit" are ignored, and an empty answer counts
// as yes. Only yes prints the instructions, M1, after the question M65.
TEST_F(Parser, YesNoQuestions) {
  struct Case {
    const char* answer;
    Instructions result;
    const char* printed;
  } cases[] = {
      {"no", Instructions::Skipped, "M65\n>"},    {"N", Instructions::Skipped, "M65\n>"},
      {"yes", Instructions::Shown, "M65\n>M1\n"}, {"", Instructions::Shown, "M65\n>M1\n"},
      {"QUIT", Instructions::Quit, "M65\n>"},     {"quit now", Instructions::Quit, "M65\n>"},
  };
  for (const Case& c : cases) {
    io_.type({c.answer});
    io_.take_output();
    EXPECT_EQ(engine_->ask_instructions(), c.result) << c.answer;
    EXPECT_EQ(io_.take_output(), c.printed) << c.answer;
  }
}

}  // namespace
}  // namespace kaverna::test
