/*
 * Checks a high score table of ten places at three levels: enterscore on a table in memory,
 * totextmode and fromtextmode between a table and its bytes on disk, and recordhighscore, which
 * works on a named file. The expected tables are built as raw bytes by tablebytes and loaded by
 * tableof, so the tests pin the byte layout and not just the values read back. The box tests
 * compare the drawn text with exact strings. Tests that touch the disk work in a TempDir of their
 * own.
 */
#include "kaverna/runtime/hiscores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/tempdir.h"

namespace kaverna {
namespace {

// One slot's 86 bytes: score little-endian, name, zeros.
std::string slotbytes(std::uint32_t score, std::string_view name) {
  // Four score bytes leave 82 for the name and its zeros. A score of 350, 0x015E, becomes 5E 01 00
  // 00. The replace below keeps the length at 86 only while the name has at most 82 characters.
  std::string slot(86, '\0');
  for (int i = 0; i < 4; ++i) slot[i] = static_cast<char>(score >> (8 * i));
  slot.replace(4, name.size(), name);
  return slot;
}

std::string tablebytes(std::initializer_list<std::pair<std::uint32_t, std::string_view>> slots) {
  std::string bytes;
  for (const auto& [score, name] : slots) bytes += slotbytes(score, name);
  // Ten slots take 860 bytes; the resize adds the 172 zero bytes that follow them and also fills
  // unused slots.
  bytes.resize(1032, '\0');
  return bytes;
}

HighScoreTable tableof(std::string_view bytes) {
  HighScoreTable table;
  // The copy has no bound of its own, so bytes must not be longer than table.bytes.
  std::copy(bytes.begin(), bytes.end(), table.bytes.begin());
  return table;
}

TEST(HighScores, GoldenFileWithLineFeedAndEndByteInsideScores) {
  testsupport::TempDir dir;
  const std::string file = dir.file("HISCORE.DAT");
  platform::FakeClock clock;
  // 0x1A0A = 6666: its low byte 0x0A goes to disk as 0D 0A; 0x011A = 282 holds 0x1A.
  ASSERT_TRUE(recordhighscore(clock, 0x1A0A, "Ann", file).entered);
  ASSERT_TRUE(recordhighscore(clock, 0x011A, "Bob", file).entered);
  // Lengths are given explicitly because the literals contain NULs. Each name of three letters
  // needs 79 zeros to fill its 82 bytes, and 860 is what remains of 1032 after two slots.
  std::string expected = std::string("\x0d\x0a\x1a\0\0", 5) + "Ann" + std::string(79, '\0') +
                         std::string("\x1a\x01\0\0", 4) + "Bob" + std::string(79, '\0') +
                         std::string(860, '\0');
  EXPECT_EQ(testsupport::readfile(file), expected);
  // Read back whole: the 0x1A does not cut the table.
  const HighScoreResult again = recordhighscore(clock, 5, "Cy", file);
  EXPECT_EQ(again.table.score(0), 0x1A0A);
  EXPECT_EQ(again.table.name(0), "Ann");
  EXPECT_EQ(again.table.score(1), 0x011A);
  EXPECT_EQ(again.table.name(1), "Bob");
  EXPECT_EQ(again.table.score(2), 5);
  // 1032 table bytes plus the one 0D written before the 0A of the first score. The new entry adds
  // no further 0A.
  EXPECT_EQ(testsupport::readfile(file).size(), 1033u);
}

TEST(HighScores, TextModeRoundTripsEveryByte) {
  HighScoreTable table;
  // 7 shares no factor with 256, so the 1032 bytes run through all 256 values, among them 0x0A,
  // 0x0D and 0x1A, which text mode could alter.
  for (std::size_t i = 0; i < table.bytes.size(); ++i)
    table.bytes[i] = static_cast<std::uint8_t>(i * 7);
  const std::string disk = totextmode(table);
  EXPECT_EQ(fromtextmode(disk).bytes, table.bytes);
  // A short or missing file is an empty rest.
  EXPECT_TRUE(fromtextmode("").empty());
  // Five bytes hold a whole score and one letter of the name. What is absent reads as zero, which
  // ends the name after Z.
  EXPECT_EQ(fromtextmode(std::string("\x05\0\0\0Z", 5)).name(0), "Z");
}

TEST(HighScores, EntryRules) {
  struct Case {
    const char* what;
    // The table images before and after are complete, so a refused entry must leave each byte as
    // it was.
    std::string before;
    std::int32_t score;
    const char* name;
    bool entered;
    std::string after;
  };
  // Ten scores from 100 down to 10 leave no free slot, so a newcomer has to beat 10 to get in.
  const std::string full = tablebytes({{100, "a"},
                                       {90, "b"},
                                       {80, "c"},
                                       {70, "d"},
                                       {60, "e"},
                                       {50, "f"},
                                       {40, "g"},
                                       {30, "h"},
                                       {20, "i"},
                                       {10, "j"}});
  const Case cases[] = {
      {"first entry", tablebytes({}), 350, "Ann", true, tablebytes({{350, "Ann"}})},
      {"score 0 is never entered", tablebytes({}), 0, "Ann", false, tablebytes({})},
      {"equal score of another name goes after it", tablebytes({{50, "Ann"}}), 50, "Bob", true,
       tablebytes({{50, "Ann"}, {50, "Bob"}})},
      {"same score and name is kept once", tablebytes({{60, "x"}, {50, "Ann"}}), 50, "Ann", false,
       tablebytes({{60, "x"}, {50, "Ann"}})},
      {"names compare exactly", tablebytes({{50, "Ann"}}), 50, "ANN", true,
       tablebytes({{50, "Ann"}, {50, "ANN"}})},
      {"better score moves the rest down", tablebytes({{90, "x"}, {50, "y"}}), 70, "z", true,
       tablebytes({{90, "x"}, {70, "z"}, {50, "y"}})},
      {"the tenth drops out", full, 55, "new", true,
       tablebytes({{100, "a"},
                   {90, "b"},
                   {80, "c"},
                   {70, "d"},
                   {60, "e"},
                   {55, "new"},
                   {50, "f"},
                   {40, "g"},
                   {30, "h"},
                   {20, "i"}})},
      {"not better than the tenth", full, 10, "late", false, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HighScoreTable table = tableof(c.before);
    EXPECT_EQ(enterscore(table, c.score, c.name), c.entered);
    // Comparing the whole image also covers the bytes behind the tenth slot: when 55 pushes out
    // the 10, that slot must not spill into them.
    EXPECT_EQ(std::string(table.bytes.begin(), table.bytes.end()), c.after);
  }
}

TEST(HighScores, SlotsKeepTheirBytesWhenMoved) {
  std::string before = tablebytes({{90, "x"}});
  before[4 + 40] = 'G';  // old bytes after the name's NUL
  HighScoreTable table = tableof(before);
  // 95 beats 90, so the old first slot moves to the second place. The 100 letters of the new name
  // are cut to 65.
  ASSERT_TRUE(enterscore(table, 95, std::string(100, 'n')));
  EXPECT_EQ(table.name(0), std::string(65, 'n'));
  // The stray G sits at the same offset one slot further on, so a move carries the 86 bytes of a
  // slot and does not rebuild it from score and name.
  EXPECT_EQ(table.bytes[86 + 4 + 40], 'G');
}

TEST(HighScores, Box) {
  HighScoreTable table = tableof(tablebytes({{350, "Ann"}, {27, "Bob Baker"}}));
  // Rows of the box end in a backslash before the line feed, except the first and last ones.
  // Inside a score row the score is right-aligned in four columns, then come a space and the name,
  // filled up to 24 characters: 8 for " 350 Ann" plus 16 spaces.
  const std::string bs(1, '\\');
  const std::string expected =
      std::string(27, '*') + "\n" + "* ----- High Scores ----- *" + bs + "\n" +
      std::string(27, '*') + bs + "\n" + "*" + std::string(25, '\\') + "*" + bs + "\n" + "*" + bs +
      std::string(24, ' ') + "*" + bs + "\n" + "*" + bs + " 350 Ann" + std::string(16, ' ') + "*" +
      bs + "\n" + "*" + bs + "  27 Bob Baker" + std::string(10, ' ') + "*" + bs + "\n" + "*" + bs +
      std::string(24, ' ') + "*" + bs + "\n" + std::string(27, '*') + bs + "\n" +
      std::string(28, '\\') + "\n" + "\n";
  EXPECT_EQ(highscorebox(table), expected);
  // An empty table gives no text at all, not an empty frame.
  EXPECT_EQ(highscorebox(HighScoreTable{}), "");
}

TEST(HighScores, BoxWidensForLongNames) {
  HighScoreTable table = tableof(tablebytes({{5, "abcdefghijklmnopqrstuvwxyz"}}));
  const std::string box = highscorebox(table);
  // The first row has no backslash, so the position of its line feed is the width of the box.
  const std::size_t first = box.find('\n');
  EXPECT_EQ(first, 36u);  // 26 + 10 asterisks
  // Of the 36 columns the title and its borders take 17. The other 19 are dashes, 9 on the left
  // and 10 on the right.
  EXPECT_NE(box.find("* --------- High Scores ---------- *\\\n"), std::string::npos);
  EXPECT_NE(box.find("*\\   5 abcdefghijklmnopqrstuvwxyz  *\\\n"), std::string::npos);
}

TEST(HighScores, GamesEndingAtOneMomentAllKeepTheirEntries) {
  testsupport::TempDir dir;
  const std::string file = dir.file("HISCORE.DAT");
  std::vector<std::thread> nodes;
  // Twelve threads enter 10 to 120 in one file with room for ten. Were one thread's read and write
  // to overlap another's, a later write would wipe out an entry.
  for (int i = 1; i <= 12; ++i)
    nodes.emplace_back([&, i] {
      recordhighscore(platform::systemclock(), i * 10, "node " + std::to_string(i), file);
    });
  for (std::thread& node : nodes) node.join();
  const HighScoreTable table = fromtextmode(testsupport::readfile(file));
  // Whatever the order of arrival, 10 and 20 drop out: slot 0 holds 120 from node 12 and slot 9
  // holds 30 from node 3.
  for (std::size_t slot = 0; slot < 10; ++slot) {
    EXPECT_EQ(table.score(slot), static_cast<std::int32_t>(120 - 10 * slot));
    EXPECT_EQ(table.name(slot), "node " + std::to_string(12 - slot));
  }
}

TEST(HighScores, AScoreOfZeroOnlyShowsTheTable) {
  testsupport::TempDir dir;
  const std::string file = dir.file("HISCORE.DAT");
  platform::FakeClock clock;
  // Score 0 on a missing file gives an empty table and must not create the file.
  EXPECT_TRUE(recordhighscore(clock, 0, "Ann", file).table.empty());
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_TRUE(recordhighscore(clock, 3, "Ann", file).entered);
  const HighScoreResult shown = recordhighscore(clock, 0, "Bob", file);
  EXPECT_FALSE(shown.entered);
  EXPECT_EQ(shown.table.name(0), "Ann");
}

TEST(HighScores, UnwritableFileStillShowsTheEntry) {
  testsupport::TempDir dir;
  platform::FakeClock clock;
  // The directory "missing" is not made, so the table can't be written. entered speaks of the
  // table in memory and kept of the file, and a caller has to look at both.
  const HighScoreResult result = recordhighscore(clock, 12, "Ann", dir.file("missing/HISCORE.DAT"));
  EXPECT_TRUE(result.entered);
  EXPECT_FALSE(result.kept);
  EXPECT_EQ(result.table.name(0), "Ann");
}

}  // namespace
}  // namespace kaverna
