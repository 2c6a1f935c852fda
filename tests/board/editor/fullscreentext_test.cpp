/*
 * Tests the text model behind the full-screen editor on its own, with no call or screen. Key
 * strings go through press, which turns them into calls on FullScreenText, and the result is read
 * back as saved lines and a cursor. A table covers single edits, and separate tests cover rippling
 * wraps, the line limit, the cut buffer and the bounds that must hold under random keys.
 */
#include "board/editor/fullscreentext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace board::editor {
namespace {

using Lines = std::vector<std::string>;

// Keys as one letter each: "<" left, ">" right, "^" up, "v" down, "|" Enter,
// "#" backspace, "~" delete, "T" tab, "K" cut, "G" glue, "E" open a line;
// any other character is typed.
void press(FullScreenText& text, std::string_view keys) {
  // The command letters, lower case v among them, cannot be typed as text through this function,
  // so a case must not use them in a word.
  for (char key : keys) {
    switch (key) {
      case '<':
        text.left();
        break;
      case '>':
        text.right();
        break;
      case '^':
        text.up();
        break;
      case 'v':
        text.down();
        break;
      case '|':
        text.enter();
        break;
      case '#':
        text.backspace();
        break;
      case '~':
        text.deletekey();
        break;
      case 'T':
        text.tab();
        break;
      case 'K':
        text.cutline();
        break;
      case 'G':
        text.glue();
        break;
      case 'E':
        text.openline();
        break;
      default:
        text.type(key);
        break;
    }
  }
}

std::string word(char letter, int length) {
  return std::string(static_cast<std::size_t>(length), letter);
}

struct EditCase {
  const char* name;
  Lines before;
  Cursor start;
  std::string keys;
  Lines after;  // as saved
  Cursor cursor;
};

class Edits : public ::testing::TestWithParam<EditCase> {};

TEST_P(Edits, ChangeTheTextAsTheKeysSay) {
  const EditCase& c = GetParam();
  FullScreenText text;
  text.settext(c.before);
  // Walk to the start position with the keys themselves.
  for (int i = 0; i < c.start.line; ++i) text.down();
  // right() also walks past the end of a line, which lets the tab cases start at column 3 or 70 of
  // an empty line.
  for (int i = 0; i < c.start.column; ++i) text.right();
  press(text, c.keys);
  EXPECT_EQ(text.savedlines(), c.after);
  EXPECT_EQ(text.cursor().line, c.cursor.line);
  EXPECT_EQ(text.cursor().column, c.cursor.column);
}

const std::string kFull = word('a', 30) + " " + word('b', 30) + " " + word('c', 17);  // 79 wide

// In the word wrap case the cursor stands on the last of 16 c's, so x goes in before it and the
// word becomes 15 c's, x, c. The whole word moves down and the cursor stays behind the x, at
// column 16. In the cut and glue case K leaves "two" and "three" with the cursor on "two", v goes
// to "three", and G puts "one" above it with the cursor at its end, column 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, Edits,
    ::testing::Values(
        EditCase{"typing", {""}, {0, 0}, "hello", {"hello"}, {0, 5}},
        EditCase{"enter splits and trims", {"one two"}, {0, 4}, "|", {"one", "two"}, {1, 0}},
        EditCase{"backspace joins up", {"one", "two"}, {1, 0}, "#", {"onetwo"}, {0, 3}},
        EditCase{"backspace inside", {"abcd"}, {0, 2}, "#", {"acd"}, {0, 1}},
        EditCase{"delete at the end joins", {"ab", "cd"}, {0, 2}, "~", {"abcd"}, {0, 2}},
        EditCase{"insert inside shifts right", {"ac"}, {0, 1}, "b", {"abc"}, {0, 2}},
        // A full line: typing at its end moves the last word down, the cursor with it.
        EditCase{"word wrap",
                 {kFull.substr(0, 78)},
                 {0, 77},
                 "x",
                 {word('a', 30) + " " + word('b', 30), word('c', 15) + "xc"},
                 {1, 16}},
        // No blank between columns 40 and 77: the typed character starts a new line.
        EditCase{"long word opens a line",
                 {word('a', 30) + " " + word('z', 47)},
                 {0, 77},
                 "x",
                 {word('a', 30) + " " + word('z', 47), "x"},
                 {1, 1}},
        EditCase{"cut and glue move a line",
                 {"one", "two", "three"},
                 {0, 0},
                 "KvG",
                 {"two", "one", "three"},
                 {1, 3}},
        EditCase{"down beyond the text creates lines", {"x"}, {0, 0}, "vvv", {"x"}, {3, 0}},
        EditCase{"up drops an empty last line", {"x"}, {0, 0}, "vv^^", {"x"}, {0, 0}},
        EditCase{"tab to the next stop", {""}, {0, 3}, "Ty", {"        y"}, {0, 9}},
        EditCase{"tab past 69 goes down", {""}, {0, 70}, "Ty", {"", "y"}, {1, 1}},
        EditCase{"left at the start goes up", {"abc", "d"}, {1, 0}, "<x", {"abcx", "d"}, {0, 4}},
        EditCase{"open a line", {"a", "b"}, {1, 0}, "E", {"a", "", "b"}, {1, 0}}),
    [](const auto& param) {
      // googletest accepts only letters, digits and underscores in these names, and they must stay
      // unique after the replacement, so two case names may not differ in punctuation alone.
      std::string name = param.param.name;
      // The cast matters because isalnum is undefined for a negative char.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(FullScreenText, InsertingInAFullParagraphRipplesDown) {
  FullScreenText text;
  const std::string line = word('a', 40) + " " + word('b', 36);  // 77: one more fits
  text.settext({line, line, line});
  text.type('x');
  text.type('y');  // the first line overflows; its last word pushes the next ones on
  // The wrap has to be repeated down the paragraph: a word pushed into the next line makes that
  // one too wide in turn.
  for (const std::string& saved : text.savedlines()) EXPECT_LE(saved.size(), 79u);
  std::string joined;
  for (const std::string& saved : text.savedlines()) joined += saved + " ";
  // The lines are joined with blanks so that the check does not depend on where they broke. An
  // intact "xy" word and 108 b's show that the ripple neither split a word nor lost or doubled
  // one.
  EXPECT_NE(joined.find("xy" + word('a', 40)), std::string::npos);
  EXPECT_EQ(std::count(joined.begin(), joined.end(), 'b'), 3 * 36);
}

TEST(FullScreenText, KeepsAThousandLinesAndNoMore) {
  FullScreenText text;
  // A new text already has one line, so 999 Enters reach the limit and the other 201 are refused.
  // The cursor is then on the last line, where down() would have to create another.
  for (int i = 0; i < 1200; ++i) text.enter();
  EXPECT_EQ(text.lines().size(), 1000u);
  EXPECT_FALSE(text.down());
  EXPECT_FALSE(text.enter());
  EXPECT_FALSE(text.glue());
  EXPECT_EQ(text.lines().size(), 1000u);
}

TEST(FullScreenText, AnewTextHasAnEmptyCutBuffer) {
  FullScreenText first;
  first.settext({"keep me"});
  first.cutline();
  EXPECT_EQ(first.cutbuffer(), "keep me");
  FullScreenText next;
  // The cut buffer belongs to one text object, so a line cut in one message cannot turn up in the
  // next.
  EXPECT_TRUE(next.cutbuffer().empty());
  next.glue();
  EXPECT_EQ(next.savedlines(), (Lines{""}));
}

// Whatever is typed, no line outgrows its room and the cursor stays on the text.
TEST(FullScreenText, RandomKeysKeepEveryLineWithinItsRoom) {
  // The fixed seed gives the same keys on each run, so a failure can be repeated. The blank is
  // listed twice to make word breaks, and with them wraps, more frequent.
  std::mt19937 random(17);
  const std::string keys = "<>^v|#~TKGE  abcdefgh";
  for (int round = 0; round < 50; ++round) {
    FullScreenText text;
    for (int i = 0; i < 2000; ++i) {
      const char key = keys[random() % keys.size()];
      press(text, std::string(1, key));
      ASSERT_LT(static_cast<std::size_t>(text.cursor().line), text.lines().size());
      // The cursor may stand one past the last column, behind a character typed there.
      ASSERT_LE(text.cursor().column, kLastColumn + 1);
    }
    for (const std::string& line : text.lines()) ASSERT_LE(line.size(), kLineRoom);
  }
}

}  // namespace
}  // namespace board::editor
