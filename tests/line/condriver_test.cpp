/*
 * Checks ConsoleDriver, which interprets text with ANSI escape sequences and draws it inside a
 * window of a headless 80x25 console. Tests write strings through conwrite and then compare the
 * console's cells, attributes and cursor with what they expect. The driver carries window, cursor,
 * colours and a half-read sequence from one call to the next, so table-driven tests set the state
 * they need before each case. Later tests cover saved rectangles, status writes outside the window
 * and the frame around it.
 */
#include "line/condriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace line {
namespace {

// Two ways of counting meet here: text and attrat take screen rows and columns from 0, while where
// gives the cursor within the window, counted from 1.
class ConDriver : public ::testing::Test {
 protected:
  // The characters of screen row `row` from column `left`, `count` of them.
  std::string text(int row, int left = 0, int count = 10) {
    std::string out;
    for (int col = left; col < left + count; ++col)
      out += static_cast<char>(console->cell(row, col).ch);
    return out;
  }
  std::uint8_t attrat(int row, int col) { return console->cell(row, col).attr; }
  std::pair<int, int> where() {
    const WindowCursor at = driver.conwhere();
    return {at.row, at.col};
  }

  // Must stay before driver, which is built on *console and has to be destroyed before it.
  std::unique_ptr<platform::Console> console = platform::Console::headless();
  ConsoleDriver driver{*console};
};

TEST_F(ConDriver, StartsWithTheWholeScreenAsWindow) {
  // congetwindow counts from 0, and right and bottom lie one past the last cell. conwindow instead
  // takes top, left, bottom and right from 1 with the last cell included, so {5, 11, 20, 60} gives
  // a top of 4 and a bottom of 20.
  Window window = driver.congetwindow();
  EXPECT_EQ(window.left, 0);
  EXPECT_EQ(window.top, 0);
  EXPECT_EQ(window.right, 80);
  EXPECT_EQ(window.bottom, 25);
  EXPECT_TRUE(driver.wraparound());
}

TEST_F(ConDriver, ClearKeepsTheCursorAndHomeGoesToTheWindowCorner) {
  driver.conwindow({5, 11, 20, 60});
  driver.conwrite("hello\r\nworld");
  driver.conwrite("\x1b[2J");
  // The cursor stays behind world, at row 2 and column 6, though the cells are blank now.
  EXPECT_EQ(where(), std::make_pair(2, 6));
  EXPECT_EQ(text(4, 10, 5), "     ");
  EXPECT_EQ(text(5, 10, 5), "     ");
  driver.conwrite("\x1b[H");
  EXPECT_EQ(where(), std::make_pair(1, 1));
  EXPECT_EQ(console->cursorrow(), 4);
  EXPECT_EQ(console->cursorcol(), 10);
}

TEST_F(ConDriver, ClearUsesTheCurrentAttributeAndLeavesOutsideAlone) {
  console->setcell(0, 0, platform::Cell{'x', 0x07});
  driver.conwindow({2, 1, 25, 80});
  driver.conwrite("\x1b[44m\x1b[2J");
  EXPECT_EQ(text(0, 0, 1), "x");
  // Background 1 in the high four bits and foreground 7 in the low four make 0x17.
  EXPECT_EQ(attrat(1, 0), 0x17);
  EXPECT_EQ(attrat(24, 79), 0x17);
  // These two erase forms leave the cursor in place and show no characters, so X lands in the
  // window's first cell, on screen row 1.
  driver.conwrite("\x1b[0J\x1b[1JX");
  EXPECT_EQ(text(1, 0, 1), "X");
}

struct SgrCase {
  const char* sequence;
  // Colours are attribute numbers, where 8 is the intensity bit, and not the numbers used in the
  // sequence: 31 selects red, which is 4 here.
  std::uint8_t fg_before, bg_before;
  std::uint8_t fg, bg;
};

TEST_F(ConDriver, SelectGraphicRendition) {
  // A new foreground replaces the low three bits and keeps bit 8, so 31 on colour 9 gives 8 + 4 =
  // 12. For the exchange, 14 on 1 splits into 8 + 6 and 1: the foreground becomes 8 + 1 = 9 and
  // the background 6. In the last case the 0 takes back the bold and the blue background before 36
  // sets colour 3.
  const SgrCase cases[] = {
      {"\x1b[1;33m", 7, 0, 14, 0},     // bright yellow on the current background
      {"\x1b[33m", 7, 1, 14, 1},       // foreground yellow is always the bright one
      {"\x1b[43m", 7, 0, 7, 6},        // background yellow is brown
      {"\x1b[31m", 9, 0, 12, 0},       // the intensity bit stays
      {"\x1b[1m", 2, 3, 10, 3},        //
      {"\x1b[5m", 2, 3, 2, 11},        // background intensity
      {"\x1b[4m", 2, 3, 2, 3},         // underline is ignored
      {"\x1b[7m", 14, 1, 9, 6},        // exchange keeps the foreground intensity
      {"\x1b[7m", 7, 0, 0, 7},         //
      {"\x1b[8m", 14, 1, 0, 0},        // concealed
      {"\x1b[0m", 14, 1, 3, 1},        // the defaults set below
      {"\x1b[m", 14, 4, 3, 1},         // no parameter is a reset
      {"\x1b[32;99;34m", 7, 0, 2, 0},  // an unknown number ends the sequence
      {"\x1b[30;47m", 15, 0, 8, 7},    //
      {"\x1b[1;31;44m\x1b[0;36m", 7, 0, 3, 1},
  };
  driver.setdefaultcolours(3, 1);
  for (const SgrCase& c : cases) {
    // Leaves out the escape character so that the trace is readable.
    SCOPED_TRACE(c.sequence + 1);
    // Set for each case, so no case depends on the colours left by the one before.
    driver.consetfg(c.fg_before);
    driver.consetbg(c.bg_before);
    driver.conwrite(c.sequence);
    EXPECT_EQ(driver.foreground(), c.fg);
    EXPECT_EQ(driver.background(), c.bg);
  }
}

TEST_F(ConDriver, AtMostTwentyParametersCount) {
  // Twenty ones come before the 34, which is the 21st parameter and is dropped. The foreground is
  // therefore 7 + 8 = 15; had 34 counted, it would be 8 + 1 = 9. The rest of the sequence is still
  // obeyed.
  std::string sequence = "\x1b[";
  for (int i = 0; i < 20; ++i) sequence += "1;";
  driver.conwrite(sequence + "34m");
  EXPECT_EQ(driver.foreground(), 15);
}

struct MoveCase {
  const char* name;
  std::pair<int, int> start;  // window row and column from 1
  const char* sequence;
  std::pair<int, int> end;
};

// The window is 10 rows by 20 columns, rows 6..15 and columns 11..30 of the screen.
TEST_F(ConDriver, CursorMovesStayInsideTheWindow) {
  // A zero count means no move for the cursor keys, but zero in a position means 1. The huge count
  // has 20 digits and does not fit 64 bits, so reading it must stop at a limit and not wrap round.
  // Tab stops lie every 8 columns from the window's left edge, at columns 9 and 17 counted from 1;
  // the next would be 25, past the width of 20, so the tab goes to the next row.
  const MoveCase cases[] = {
      {"up on the top row stays", {1, 4}, "\x1b[5A", {1, 4}},
      {"up", {6, 4}, "\x1b[2A", {4, 4}},
      {"up without a count", {6, 4}, "\x1b[A", {5, 4}},
      {"up by zero stays", {6, 4}, "\x1b[0A", {6, 4}},
      {"down clamps", {6, 4}, "\x1b[40B", {10, 4}},
      {"right clamps", {6, 4}, "\x1b[100C", {6, 20}},
      {"left clamps", {6, 4}, "\x1b[9D", {6, 1}},
      {"huge count", {6, 4}, "\x1b[99999999999999999999D", {6, 1}},
      {"position", {1, 1}, "\x1b[3;7H", {3, 7}},
      {"position clamps", {1, 1}, "\x1b[99;99H", {10, 20}},
      {"position zero is one", {5, 5}, "\x1b[0;0H", {1, 1}},
      {"position without column", {5, 5}, "\x1b[4H", {4, 1}},
      {"parameters need a leading digit", {5, 5}, "\x1b[;7H", {1, 1}},
      {"save and restore", {2, 3}, "\x1b[s\x1b[8;9H\x1b[u", {2, 3}},
      {"carriage return", {4, 9}, "\r", {4, 1}},
      {"line feed goes to the left edge", {4, 9}, "\n", {5, 1}},
      {"tab from column 5 reaches 8", {2, 6}, "\t", {2, 9}},
      {"tab on a stop goes to the next", {2, 9}, "\t", {2, 17}},
      {"tab at the right edge wraps", {2, 18}, "\t", {3, 1}},
      {"unknown final is ignored", {2, 3}, "\x1b[5Z", {2, 3}},
  };
  driver.conwindow({6, 11, 15, 30});
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    driver.congoto({c.start.first, c.start.second});
    driver.conwrite(c.sequence);
    EXPECT_EQ(where(), c.end);
    // The window's first row is screen row 5 counted from 0, so window row 3 is screen row 5 + 3 -
    // 1 = 7.
    EXPECT_EQ(console->cursorrow(), 5 + c.end.first - 1);
    EXPECT_EQ(console->cursorcol(), 10 + c.end.second - 1);
  }
}

struct EditCase {
  const char* name;
  int col;  // cursor column from 1 on the first window row
  const char* sequence;
  std::vector<std::string> rows;  // the 4x10 window afterwards
};

// A 4x10 window at screen rows 2..5 and columns 3..12, with a marker beside it
// so that edits leaking out of the window show.
class ConDriverEdit : public ConDriver {
 protected:
  void fill() {
    // The marker column lies outside the small window, so the whole screen has to be the window
    // while the rows are written. Resetting colours and clearing removes what the previous case
    // left.
    driver.conwindow({1, 1, 25, 80});
    driver.conwrite("\x1b[0m\x1b[2J");
    const char* rows[] = {"ABCDEFGHIJ#", "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"};
    for (int row = 0; row < 4; ++row) {
      driver.congoto({row + 2, 3});
      driver.conwrite(rows[row]);
    }
    // Takes in columns 3 to 12, so the # in column 13 stays just outside.
    driver.conwindow({2, 3, 5, 12});
  }
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    // Eleven columns from screen column 2 take in the ten of the window and the marker.
    for (int row = 1; row <= 4; ++row) out.push_back(text(row, 2, 11));
    return out;
  }
};

// Edits stop at the window's edges: what is pushed past the right or bottom edge is lost, and
// blanks fill the gap. Here a count of zero means one, unlike for cursor moves.
TEST_F(ConDriverEdit, EditingSequencesWorkInsideTheWindow) {
  // Writing in the last column moves to the next row at once, and writing in the last cell scrolls
  // at once: in "!?" the ! goes up one row with the text and the ? starts the new bottom row. A
  // doubled escape shows the first one and obeys the second: the cursor goes from column 2 to 3,
  // the B between stays and ! replaces C. An overlong sequence neither shows its digits nor moves
  // the cursor, so x lands in column 1.
  const EditCase cases[] = {
      {"insert blanks", 3, "\x1b[2@", {"AB  CDEFGH#", "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"insert zero means one",
       3,
       "\x1b[0@",
       {"AB CDEFGHI#", "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"insert more than fits",
       3,
       "\x1b[999@",
       {"AB        #", "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"delete characters",
       3,
       "\x1b[2P",
       {"ABEFGHIJ  #", "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"delete without count",
       10,
       "\x1b[P",
       {"ABCDEFGHI #", "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"erase to end of row",
       4,
       "\x1b[K",
       {"ABC       #", "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"erase to cursor",
       4,
       "\x1b[1K",
       {"    EFGHIJ#", "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"erase row", 4, "\x1b[2K", {"          #", "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"insert line",
       1,
       "\x1b[B\x1b[L",
       {"ABCDEFGHIJ#", "          #", "KLMNOPQRST#", "UVWXYZabcd#"}},
      {"insert many lines",
       1,
       "\x1b[B\x1b[99999L",
       {"ABCDEFGHIJ#", "          #", "          #", "          #"}},
      {"delete lines",
       1,
       "\x1b[B\x1b[2M",
       {"ABCDEFGHIJ#", "efghijklmn#", "          #", "          #"}},
      {"delete zero means one",
       1,
       "\x1b[0M",
       {"KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#", "          #"}},
      {"scroll up", 1, "\x1b[S", {"KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#", "          #"}},
      {"scroll down two",
       1,
       "\x1b[2T",
       {"          #", "          #", "ABCDEFGHIJ#", "KLMNOPQRST#"}},
      {"backspace blanks the cell before",
       4,
       "\b",
       {"AB DEFGHIJ#", "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"backspace at the left edge goes up",
       1,
       "\n\b",
       {"ABCDEFGHI #", "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"backspace on the top-left corner stays",
       1,
       "\b",
       {" BCDEFGHIJ#", "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"escape and a letter show both",
       1,
       "\x1bQ",
       {"\x1bQCDEFGHIJ#", "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"escape escape bracket",
       1,
       "\x1b\x1b[C!",
       {"\x1b"
        "B!DEFGHIJ#",
        "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"control characters are shown",
       1,
       "\x01\x07\x0c",
       {"\x01\x07\x0c"
        "DEFGHIJ#",
        "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"last column wraps", 10, "12", {"ABCDEFGHI1#", "2LMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
      {"last cell scrolls the window",
       10,
       "\x1b[4;10H!?",
       {"KLMNOPQRST#", "UVWXYZabcd#", "efghijklm!#", "?         #"}},
      {"line feed on the bottom row scrolls",
       1,
       "\x1b[9B\nz",
       {"KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#", "z         #"}},
      {"too long a sequence is dropped",
       1,
       "\x1b[111111111111111111111111111111111111111111111111111111111111111111111111111"
       "11111111Cx",
       {"xBCDEFGHIJ#", "KLMNOPQRST#", "UVWXYZabcd#", "efghijklmn#"}},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    fill();
    // Has to come after fill, which leaves the cursor wherever its last write and the window
    // change put it.
    driver.congoto({1, c.col});
    driver.conwrite(c.sequence);
    EXPECT_EQ(rows(), c.rows);
  }
}

TEST_F(ConDriverEdit, BlanksTakeTheCurrentAttribute) {
  fill();
  driver.congoto({1, 1});
  driver.conwrite("\x1b[41m\x1b[K");
  // Red is 4, so a blank with foreground 7 gets 0x47. The cell is the window's first, at screen
  // row 1 and column 2.
  EXPECT_EQ(attrat(1, 2), 0x47);
  driver.conwrite("\x1b[2S");
  // Scrolling by two brings up the third row with its own attribute 0x07. The new bottom row is
  // filled with 0x47 as far as column 11, the window's last, and column 13 beside it is untouched.
  EXPECT_EQ(attrat(1, 2), 0x07);
  EXPECT_EQ(attrat(4, 11), 0x47);
  EXPECT_EQ(attrat(4, 13), 0x07);
}

TEST_F(ConDriver, SequencesMaySpanWrites) {
  // Both numbers are cut in the middle, 1 and 0 as well as 2 and 0, so the digits read so far must
  // outlive a call. The whole is position 10;20, which is row 9 and column 19 counted from 0.
  driver.conwrite("\x1b");
  driver.conwrite("[1");
  driver.conwrite("0;2");
  driver.conwrite("0HX");
  EXPECT_EQ(text(9, 19, 1), "X");
}

TEST_F(ConDriver, NulEndsTheString) {
  // The view is five long, but output stops at the NUL and C and D are not shown.
  driver.conwrite(std::string_view("AB\0CD", 5));
  EXPECT_EQ(text(0, 0, 4), "AB  ");
  EXPECT_EQ(where(), std::make_pair(1, 3));
}

TEST_F(ConDriver, WindowChangeKeepsTheRelativeCursorClamped) {
  driver.congoto({10, 30});
  // The cursor keeps its place relative to the window and so moves on the screen. The next window
  // has 8 - 3 + 1 = 6 rows and 20 - 5 + 1 = 16 columns, and cuts it to its last cell.
  driver.conwindow({3, 5, 24, 70});
  EXPECT_EQ(where(), std::make_pair(10, 30));
  driver.conwindow({3, 5, 8, 20});
  EXPECT_EQ(where(), std::make_pair(6, 16));
  // Nonsense corners are cut to the screen and give at least one cell.
  driver.conwindow({40, -3, 2, 200});
  Window window = driver.congetwindow();
  EXPECT_EQ(window.top, 24);
  EXPECT_EQ(window.bottom, 25);
  EXPECT_EQ(window.left, 0);
  EXPECT_EQ(window.right, 80);
  // In a window of a single row, scrolling and editing with counts larger than its height must not
  // reach outside. They leave the cursor at the left edge, the tab takes it to column 9 and the
  // two letters to 11.
  driver.conwrite("\n\n\x1b[5L\x1b[5M\x1b[9@\x1b[9P\tok");
  EXPECT_EQ(where(), std::make_pair(1, 11));
}

TEST_F(ConDriver, SaveAndRestoreARectangle) {
  driver.conwrite("\x1b[31mabc\r\ndef");
  // Corners count from 1 with both ends included, so this takes two rows of three cells along with
  // their attributes.
  SavedRect saved = driver.consave({1, 1, 2, 3});
  driver.conwrite("\x1b[2J");
  driver.conrestore(std::move(saved));
  EXPECT_EQ(text(0, 0, 3), "abc");
  EXPECT_EQ(text(1, 0, 3), "def");
  EXPECT_EQ(attrat(1, 2), 0x04);
}

TEST_F(ConDriver, RestoringAForgedRectangleWritesOnlyWhatFits) {
  // The size claims far more cells than the three supplied. Two columns remain from 78 to the
  // screen's edge, so a and b are what fits in that row.
  SavedRect forged{20, 78, 1'000'000'000, 1'000'000'000, {{'a', 7}, {'b', 7}, {'c', 7}}};
  driver.conrestore(forged);
  EXPECT_EQ(text(20, 78, 2), "ab");
  // The end lies above and left of the start, so the rectangle is empty and z is not written.
  SavedRect inverted{5, 9, 2, 3, {{'z', 7}}};
  driver.conrestore(inverted);
  EXPECT_EQ(text(5, 9, 1), " ");
}

TEST_F(ConDriver, StatusWritesGoAboveTheWindowAndRestoreTheCursor) {
  driver.conwindow({5, 1, 25, 80});
  driver.congoto({7, 12});
  // Status positions are screen rows and columns from 0, not window ones. Afterwards the cursor is
  // back at window row 7, which is screen row 4 + 7 - 1 = 10.
  driver.statuswrite({2, 57}, " RING ");
  EXPECT_EQ(text(2, 57, 6), " RING ");
  EXPECT_EQ(where(), std::make_pair(7, 12));
  EXPECT_EQ(console->cursorrow(), 10);
  EXPECT_EQ(console->cursorcol(), 11);
  EXPECT_EQ(driver.congetwindow().top, 4);
}

TEST_F(ConDriver, StatusColoursExchangeWhileReversed) {
  driver.setdefaultcolours(14, 1);
  driver.consetfg(2);
  // Uses the default colours 14 on 1, not the current foreground 2, and leaves that foreground as
  // it was. Reversed, the two halves of 0x1E change places and give 0xE1.
  driver.statuswritecoloured({1, 0}, "a");
  driver.togglestatusreverse();
  driver.statuswritecoloured({1, 1}, "b");
  EXPECT_EQ(attrat(1, 0), 0x1E);
  EXPECT_EQ(attrat(1, 1), 0xE1);
  EXPECT_EQ(driver.foreground(), 2);
}

TEST_F(ConDriver, FrameHasTitleKeyHelpAndAWindowBelow) {
  driver.conwrite("garbage everywhere");
  driver.drawframe(15, 1, "QARBBS 1.0", "  F1 Help");
  EXPECT_EQ(text(0, 0, 12), "QARBBS 1.0  ");
  EXPECT_EQ(attrat(0, 0), 0x1F);
  EXPECT_EQ(text(1, 0, 10), "          ");
  EXPECT_EQ(text(3, 0, 10), "  F1 Help ");
  // The help row has the frame's colours exchanged and reaches the last column, well past the end
  // of its text.
  EXPECT_EQ(attrat(3, 79), 0xF1);
  Window window = driver.congetwindow();
  EXPECT_EQ(window.top, 4);
  EXPECT_EQ(window.bottom, 25);
  EXPECT_EQ(console->cursorrow(), 24);
  // The 0 goes back to the defaults, and background 1 shows that drawframe made its own colours
  // the defaults.
  driver.conwrite("\x1b[0;1;33m");
  EXPECT_EQ(driver.foreground(), 14);
  EXPECT_EQ(driver.background(), 1);
}

}  // namespace
}  // namespace line
