// The save file: its layout, a damaged file refused, a run reproduced.
#include <algorithm>

#include "kaverna/game/game.h"
#include "kaverna/game/savefile.h"
#include "tests/kaverna/game/cavefixture.h"

namespace kaverna::test {
namespace {

// Reads a signed 16-bit word with its low byte first. The cast brings back the sign: FF FF is
// 65535 as put together and becomes -1. The caller must leave room for two bytes at the offset.
int word_at(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

using SaveFile = CaveFixture;

TEST_F(SaveFile, FieldsAtTheirOffsets) {
  // Only the row of the player's own location goes into the file, so row 3 is filled and the
  // player is put at 3.
  start({{3, "1003000,11062000,"}});
  initialise_at(3);
  GameState& s = state();
  s.moves = 0x1234;
  s.lamp_life = -1;
  s.trace = 7;
  std::vector<std::uint8_t> bytes = encode_save(s, engine_->travel_here());
  ASSERT_EQ(bytes.size(), kSaveFileSize);
  // Travel: 17 entries of destination, motion, condition.
  EXPECT_EQ(word_at(bytes, 0), 1);
  EXPECT_EQ(word_at(bytes, 2), 3);
  EXPECT_EQ(word_at(bytes, 6), 11);
  EXPECT_EQ(word_at(bytes, 8), 62);
  EXPECT_EQ(word_at(bytes, 12), -1) << "the list ends with destination -1";
  EXPECT_EQ(word_at(bytes, 102 + 2 * 1), 24) << "verb 1's default message";
  // The move counter is checked byte by byte to fix the byte order itself: 0x34 comes before 0x12.
  // The 40 in the offset is the space of the two typed words, 20 bytes each.
  EXPECT_EQ(bytes[102 + 66 + 6 + 40], 0x34);
  EXPECT_EQ(bytes[102 + 66 + 6 + 40 + 1], 0x12);
  EXPECT_EQ(word_at(bytes, 214 + 2), 3) << "current location";
  EXPECT_EQ(word_at(bytes, 224), 0) << "the word before the conditions";
  // The tables keep a word for index 0, so location n has its conditions at 224 + 2n, and object n
  // its place at 516 + 2n.
  EXPECT_EQ(word_at(bytes, 226), 5) << "location 1 is lit, with water";
  EXPECT_EQ(word_at(bytes, 516 + 4), 3) << "the lamp's place";
  EXPECT_EQ(word_at(bytes, 1408 + 2 * 2), -1) << "lamp life";
  EXPECT_EQ(word_at(bytes, kSaveFileSize - 2), 7) << "the trace switch ends the file";
}

TEST_F(SaveFile, RoundTripAndDamagedFieldsRefused) {
  initialise_at(30);
  // The file must agree with itself: one object with place -1 needs carried to be 1, or the intact
  // file would be refused as well.
  state().place[kKeys] = -1;
  state().carried = 1;
  std::vector<std::uint8_t> bytes = encode_save(state(), engine_->travel_here());
  SaveDecodeResult decoded = decode_save(bytes);
  ASSERT_TRUE(decoded.state) << decoded.fault;
  // Encoding the decoded state again and comparing bytes covers every field in the file at once.
  EXPECT_EQ(encode_save(*decoded.state, engine_->travel_here()), bytes);

  // Each case spoils one word, and the decoder must name the field. 0 and 146 lie just outside the
  // locations 1 to 145. A carried count of 2 is refused because only the keys are carried.
  struct Case {
    std::size_t offset;
    int value;
    const char* field;
  } cases[] = {
      {216, 0, "location"},
      {216, 146, "location"},
      {516 + 2, 200, "object places"},
      {1408 + 20, 31, "clock 1"},
      {1408 + 2 * 2, -5, "lamp life"},
      {1408 + 14, 2, "objects carried"},
      {226, 1, "conditions"},
      {104, 99, "verb messages"},
      {1408 + 26 + 8, 146, "dwarf locations"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the faults apart, so the field reported can only be the one
    // just changed.
    std::vector<std::uint8_t> damaged = bytes;
    // The value is split low byte first, as in the file. For -5 the two bytes are FB and FF.
    damaged[c.offset] = static_cast<std::uint8_t>(c.value & 0xFF);
    damaged[c.offset + 1] = static_cast<std::uint8_t>((c.value >> 8) & 0xFF);
    SaveDecodeResult result = decode_save(damaged);
    EXPECT_FALSE(result.state) << c.field;
    EXPECT_EQ(result.fault, c.field);
  }
  std::vector<std::uint8_t> words = bytes;
  // The first word occupies bytes 174 to 193. Filling all 20 leaves no room for the NUL that has
  // to end it.
  std::fill_n(words.begin() + 174, 20, 'x');  // the first typed word without its NUL
  EXPECT_EQ(decode_save(words).fault, "first word");
  EXPECT_EQ(decode_save({bytes.begin(), bytes.end() - 1}).fault, "file size");
  EXPECT_EQ(decode_save({}).fault, "file size");
}

// A game saved part way and restored plays on exactly as the game that
// was never interrupted, once both are seeded the same.
TEST(SaveAndRestore, ReproducesARun) {
  const std::vector<std::string> before = {"no",   "east",       "take lamp",    "take keys",
                                           "west", "depression", "unlock grate", "down",
                                           "west", "take cage",  "on",           "west"};
  const std::vector<std::string> after = {"north", "take bird", "south",     "take rod", "west",
                                          "west",  "down",      "inventory", "score",    "look"};
  TempDirectory directory;
  std::filesystem::path save = directory.path() / "PLAYR1.kav";

  // Plays until the lines are used up or the game ends. A turn may read more than one line, so the
  // number of turns need not equal the number of lines.
  auto play = [](Game& game, ScriptedIO& io, const std::vector<std::string>& lines) {
    io.lines.assign(lines.begin(), lines.end());
    while (game.status() == GameStatus::Playing && !io.lines.empty()) game.play_turn();
  };
  const std::filesystem::path texts = source_path("sample/doors/kaverna");

  ScriptedIO first;
  // One heap serves all three games. It is declared before them, so it is destroyed after them.
  line::GuardedHeap heap = gameheap();
  Game original(first, heap);
  ASSERT_TRUE(original.open_texts(texts));
  original.initialise();
  original.seed(511);
  play(original, first, before);
  ASSERT_TRUE(original.save(save));
  // The turns before the save have moved the random numbers on. Seeding here, and again after the
  // restore, starts both games from the same point.
  original.seed(511);
  // Drops what was printed up to the save, so that only the later turns are compared.
  first.take_output();
  play(original, first, after);
  std::string uninterrupted = first.take_output();

  ScriptedIO second;
  Game restored(second, heap);
  ASSERT_TRUE(restored.open_texts(texts));
  restored.initialise();
  // This game never plays the earlier lines, so whatever the later turns depend on has to come
  // from the file.
  ASSERT_TRUE(restored.restore(save));
  restored.seed(511);
  play(restored, second, after);
  // The output is compared from the game's very first character, so opening, initialising and
  // restoring must print nothing.
  EXPECT_EQ(second.take_output(), uninterrupted);
  EXPECT_EQ(restored.score(), original.score());

  ScriptedIO third;
  Game missing(third, heap);
  ASSERT_TRUE(missing.open_texts(texts));
  missing.initialise();
  EXPECT_FALSE(missing.restore(directory.path() / "none.kav"));
  EXPECT_EQ(third.output,
            "Sorry, I can't open the file..." + (directory.path() / "none.kav").string() + "\n");
  // The parent directories do not exist, so the file cannot be created. The failure is reported by
  // a message and a false result.
  EXPECT_FALSE(missing.save(directory.path() / "no" / "such" / "dir.kav"));
  EXPECT_NE(third.output.find("Sorry, I can't create the file..."), std::string::npos);
}

}  // namespace
}  // namespace kaverna::test
