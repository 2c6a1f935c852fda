/*
 * Drives the platform console without a real terminal. Some tests use a headless console, others
 * one that draws through a fake renderer, and both are checked by reading back cells, keys and
 * states. The scroll tests fill a small labelled corner of the screen, scroll part of it and
 * compare whole rows, so a cell that moved by mistake shows up as well. The renderer tests follow
 * a frame out of the console and scripted keys back in. The code page tests need no console: they
 * check conversion tables from bytes to Unicode, back again, and to plain ASCII.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Both column bounds are inclusive, so columns 0 to 3 give four characters. Attributes are left
// out.
std::string rowtext(const Console& console, int row, int left, int right) {
  std::string text;
  for (int col = left; col <= right; ++col) text += static_cast<char>(console.cell(row, col).ch);
  return text;
}

// Rows 0..4, columns 0..3 hold "A000", "B111", ... so moves are easy to see.
class ConsoleScroll : public ::testing::Test {
 protected:
  // Writes all twenty cells that rows() reads, characters and attributes alike, so a test may call
  // it again to undo earlier scrolling.
  void SetUp() override {
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 4; ++col)
        console->setcell(row, col,
                         Cell{static_cast<std::uint8_t>(col == 0 ? 'A' + row : '0' + row), 0x07});
  }
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (int row = 0; row < 5; ++row) out.push_back(rowtext(*console, row, 0, 3));
    return out;
  }
  std::unique_ptr<Console> console = Console::headless();
};

TEST(Console, CellsOutsideTheScreenAreIgnored) {
  auto console = Console::headless();
  console->setcell(24, 79, Cell{'x', 0x1E});
  console->setcell(25, 0, Cell{'y', 0x1E});
  console->setcell(0, 80, Cell{'y', 0x1E});
  console->setcell(-1, -1, Cell{'y', 0x1E});
  // The bottom right corner, row 24 and column 79, is the last valid cell.
  EXPECT_EQ(console->cell(24, 79), (Cell{'x', 0x1E}));
  EXPECT_EQ(console->cell(25, 0), Cell{});
  // Counting over the whole grid catches a stray write that lands on some other cell: unchecked,
  // row 0 column 80 would be index 80, which is row 1 column 0.
  int changed = 0;
  for (const Cell& cell : console->cells()) changed += cell == Cell{} ? 0 : 1;
  EXPECT_EQ(changed, 1);
}

TEST(Console, CursorStaysOnTheScreen) {
  auto console = Console::headless();
  // Out-of-range positions are clamped, each coordinate on its own: row 30 becomes 24 and column
  // -4 becomes 0.
  console->setcursor(30, -4);
  EXPECT_EQ(console->cursorrow(), 24);
  EXPECT_EQ(console->cursorcol(), 0);
}

TEST_F(ConsoleScroll, UpAndDownInsideARectangle) {
  struct Case {
    const char* name;
    bool up;
    int lines;
    std::vector<std::string> rows;
  };
  // In "up one", row 1 takes "C22" from row 2 but keeps its own '1' in column 3, giving "C221",
  // and row 3 is blanked up to its own '3'. Zero lines, or more lines than the rectangle is high,
  // blank all of it.
  const Case cases[] = {
      {"up one", true, 1, {"A000", "C221", "D332", "   3", "E444"}},
      {"up two", true, 2, {"A000", "D331", "   2", "   3", "E444"}},
      {"down one", false, 1, {"A000", "   1", "B112", "C223", "E444"}},
      {"zero clears", true, 0, {"A000", "   1", "   2", "   3", "E444"}},
      {"more than the height clears", false, 9, {"A000", "   1", "   2", "   3", "E444"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one console, so each has to start from freshly filled rows.
    SetUp();
    // Rows 1..3, columns 0..2: column 3 and rows 0 and 4 never move.
    if (c.up)
      console->scrollup(1, 0, 3, 2, c.lines, 0x1F);
    else
      console->scrolldown(1, 0, 3, 2, c.lines, 0x1F);
    EXPECT_EQ(rows(), c.rows);
  }
}

TEST_F(ConsoleScroll, BlankRowsTakeTheFillAttribute) {
  // Only the row that was uncovered gets the new attribute. The 'E' row moves from 4 to 3 and
  // brings its old 0x07 along.
  console->scrollup(0, 0, 4, 3, 1, 0x4E);
  EXPECT_EQ(console->cell(4, 0), (Cell{' ', 0x4E}));
  EXPECT_EQ(console->cell(3, 0), (Cell{'E', 0x07}));
}

TEST(Console, ScrollRectanglesPartlyOffScreenAreCut) {
  auto console = Console::headless();
  console->setcell(24, 79, Cell{'z', 0x07});
  // Cut to rows 20..24 and columns 70..79, this still moves the 'z' up one row. The next call is
  // cut to the top left corner, so it can't disturb the 'z'.
  console->scrollup(20, 70, 1000, 1000, 1, 0x07);
  console->scrolldown(-5, -5, 2, 2, 100000, 0x07);
  EXPECT_EQ(console->cell(23, 79).ch, 'z');
}

TEST(Cp437, SamplesOfTheCharacterSet) {
  struct Case {
    std::uint8_t ch;
    char32_t code;
  };
  // Codes below 0x20 must come out as pictures, not control characters: 0x0D gives U+266A, not a
  // carriage return.
  const Case cases[] = {{0x01, 0x263A}, {0x03, 0x2665}, {0x0D, 0x266A}, {0x1A, 0x2192},
                        {0x1F, 0x25BC}, {'A', U'A'},    {0x7F, 0x2302}, {0x80, 0x00C7},
                        {0x9E, 0x20A7}, {0xB0, 0x2591}, {0xC9, 0x2554}, {0xDB, 0x2588},
                        {0xE1, 0x00DF}, {0xE6, 0x00B5}, {0xFE, 0x25A0}, {0xFF, 0x00A0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ch));
    EXPECT_EQ(cp437tounicode(c.ch), c.code);
  }
}

TEST(Cp437, EveryByteAbove127RoundTrips) {
  // The counter is an int because an eight-bit one would wrap at 255 and never end the loop.
  for (int ch = 0x80; ch < 256; ++ch) {
    auto back = unicodetocp437(cp437tounicode(static_cast<std::uint8_t>(ch)));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, ch);
  }
  EXPECT_FALSE(unicodetocp437(0x20AC));  // the euro sign is not in the set
}

TEST(Cp437, AsciiStandInsArePrintable) {
  struct Case {
    std::uint8_t ch;
    char shown;
  };
  const Case cases[] = {{'A', 'A'},  {0x00, ' '}, {0xB3, '|'}, {0xBA, '|'}, {0xC4, '-'},
                        {0xCD, '-'}, {0xC9, '+'}, {0xDA, '+'}, {0xD9, '+'}, {0xDB, '#'},
                        {0xB0, '#'}, {0x82, 'e'}, {0x81, 'u'}, {0xE1, 'B'}, {0xFF, ' '}};
  for (const Case& c : cases) EXPECT_EQ(cp437toascii(c.ch), c.shown) << static_cast<int>(c.ch);
  // Beyond the samples, every byte, control codes included, must become something from 0x20 to
  // 0x7E.
  for (int ch = 0; ch < 256; ++ch) {
    const char shown = cp437toascii(static_cast<std::uint8_t>(ch));
    EXPECT_TRUE(shown >= 0x20 && shown < 0x7F) << ch;
  }
}

// A renderer that records what the console hands it and hands out scripted keys.
class RecordingRenderer : public Renderer {
 public:
  void present(const std::array<Cell, 80 * 25>& cells, int, int, CursorShape) override {
    ++frames;
    // Copied, so a test can look at the frame after the call has returned.
    last = cells;
  }
  std::optional<KeyPair> pollkey() override {
    if (keys.empty()) return std::nullopt;
    KeyPair key = keys.front();
    keys.erase(keys.begin());
    return key;
  }
  int keyfd() const override { return -1; }
  void suspend() override {}
  void resume() override {}

  int frames = 0;
  std::array<Cell, 80 * 25> last{};
  std::vector<KeyPair> keys;
};

class ConsoleWithRenderer : public ::testing::Test {
 protected:
  ConsoleWithRenderer() {
    auto owned = std::make_unique<RecordingRenderer>();
    // The plain pointer is taken before the move empties the unique_ptr. It is good only as long
    // as the console keeps its renderer.
    renderer = owned.get();
    console = std::make_unique<Console>(std::move(owned));
  }
  RecordingRenderer* renderer;
  std::unique_ptr<Console> console;
};

TEST_F(ConsoleWithRenderer, PresentDrawsOnlyWhenSomethingChanged) {
  // The first call draws although no cell was set; later calls draw only after a change.
  console->present();
  EXPECT_EQ(renderer->frames, 1);
  console->present();
  console->present();
  EXPECT_EQ(renderer->frames, 1);
  console->setcell(0, 0, Cell{'q', 0x07});
  console->present(true);
  EXPECT_EQ(renderer->frames, 2);
  EXPECT_EQ(renderer->last[0].ch, 'q');
}

TEST_F(ConsoleWithRenderer, AHeldBackFrameIsDrawnWhenTheKeyboardIsPolled) {
  // Draws a first frame at once, so the next change follows closely enough that it may be held
  // back.
  console->present(true);
  console->setcell(3, 3, Cell{'w', 0x07});
  console->present();  // may be held back by the frame rate
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  console->keywaiting();
  EXPECT_EQ(renderer->last[3 * 80 + 3].ch, 'w');
}

TEST_F(ConsoleWithRenderer, ScrollLockAndInsertKeysToggleTheirStates) {
  renderer->keys = {{0, scan::ScrollLock}, {0, scan::Ins}, {'a', 0x1E}};
  // Scroll lock starts off and insert mode on. Both are asserted before any key is read, as
  // reading is what toggles them.
  EXPECT_FALSE(console->scrolllock());
  EXPECT_TRUE(console->insertmode());
  // One read takes two scripted keys: Scroll Lock only flips its state and is swallowed, while Ins
  // flips its state and is also delivered.
  EXPECT_EQ(console->readkey(), (KeyPair{0, scan::Ins}));
  EXPECT_TRUE(console->scrolllock());
  EXPECT_FALSE(console->insertmode());
  EXPECT_EQ(console->readkey(), (KeyPair{'a', 0x1E}));
  EXPECT_FALSE(console->readkey());
}

TEST(Console, HeadlessDeliversOnlyPushedKeysInOrder) {
  auto console = Console::headless();
  EXPECT_TRUE(console->isheadless());
  EXPECT_FALSE(console->keywaiting());
  EXPECT_EQ(console->keyfd(), -1);
  // Pushed keys come back first in, first out, including those whose character is 0 and that are
  // told apart by scan code.
  console->pushkey({'x', 0x2D});
  console->pushkey({0, scan::F1});
  EXPECT_EQ(console->readkey(), (KeyPair{'x', 0x2D}));
  EXPECT_EQ(console->readkey(), (KeyPair{0, scan::F1}));
  EXPECT_FALSE(console->readkey());
}

}  // namespace
}  // namespace platform
