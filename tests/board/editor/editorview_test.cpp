/*
 * Checks that what an editor view sends leaves a simulated terminal showing exactly the text being
 * edited. A view is bound to a FullScreenText and first draws everything with redraw(); after that
 * apply() carries a key into the text and render() returns the bytes that bring the screen up to
 * date. Random keys come from fixed seeds, so a failure can be repeated, and expectscreenshows
 * compares terminal, text and cursor. The last test looks at the bytes themselves to keep the
 * updates small.
 */
#include "board/editor/editorview.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/board/support/vtscreen.h"

namespace board::editor {
namespace {

using testing::VtScreen;
using Key = EditorKeyDecoder::Key;

constexpr int kScreenRows = 24;
constexpr int kWindow = 20;

std::vector<Key> randomkeys(std::mt19937& random, int count) {
  static const EditKey kinds[] = {
      EditKey::Enter,   EditKey::Backspace, EditKey::Delete,   EditKey::Tab,    EditKey::Up,
      EditKey::Down,    EditKey::Left,      EditKey::Right,    EditKey::Home,   EditKey::End,
      EditKey::CutLine, EditKey::Glue,      EditKey::OpenLine, EditKey::PageUp, EditKey::PageDown};
  std::vector<Key> keys;
  for (int i = 0; i < count; ++i) {
    // Two keys in three are characters, so the text grows faster than the editing keys shrink it.
    // Plain remainders of mt19937 give the same keys with any standard library, which its
    // distributions would not.
    if (random() % 3 != 0) {
      const char* letters = "abcdef ghij klmn";
      keys.push_back({EditKey::Char, letters[random() % 16]});
    } else {
      keys.push_back({kinds[random() % std::size(kinds)], 0});
    }
  }
  return keys;
}

// The screen shows the window's lines of the text under the ruler, and the cursor where the text's
// is.
void expectscreenshows(const VtScreen& screen, const FullScreenText& text, const EditorView& view) {
  // The ASSERT macros return from this function alone, so a caller that loops has to ask
  // HasFatalFailure() to stop.
  ASSERT_EQ(screen.row(0), std::string(kRulerKeys));
  ASSERT_EQ(screen.row(1), std::string(kRulerScale));
  for (int i = 0; i < view.windowrows(); ++i) {
    const auto index = static_cast<std::size_t>(view.firstline() + i);
    std::string line = index < text.lines().size() ? text.lines()[index] : std::string();
    // Trailing spaces cannot be seen on the screen. For a blank line the search gives npos, and
    // npos + 1 wraps to 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    ASSERT_EQ(screen.row(kRulerRows + i), line) << "row " << kRulerRows + i;
  }
  for (int r = kRulerRows + view.windowrows(); r < screen.rows(); ++r) ASSERT_EQ(screen.row(r), "");
  ASSERT_EQ(screen.cursorrow(), kRulerRows + text.cursor().line - view.firstline());
  // A cursor beyond the last of the 80 columns is expected to rest on column 79.
  ASSERT_EQ(screen.cursorcolumn(), std::min(text.cursor().column, 79));
}

TEST(EditorView, TheCallersScreenFollowsEveryKey) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    FullScreenText text;
    // Even seeds use a window of five lines, which scrolls far more often and leaves more rows
    // below that must stay blank.
    EditorView view(text, seed % 2 ? kWindow : 5, kScreenRows);
    VtScreen screen(kScreenRows);
    screen.play(view.redraw());
    for (const Key& key : randomkeys(random, 600)) {
      view.apply(key);
      screen.play(view.render());
      expectscreenshows(screen, text, view);
      if (HasFatalFailure()) {
        ADD_FAILURE() << "seed " << seed;
        return;
      }
    }
  }
}

TEST(EditorView, KeysAnsweredTogetherLeaveTheSameScreen) {
  std::mt19937 random(99);
  const std::vector<Key> keys = randomkeys(random, 3000);
  FullScreenText one;
  FullScreenText bunched;
  EditorView single(one, kWindow, kScreenRows);
  EditorView together(bunched, kWindow, kScreenRows);
  VtScreen first(kScreenRows);
  VtScreen second(kScreenRows);
  first.play(single.redraw());
  second.play(together.redraw());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    single.apply(keys[i]);
    first.play(single.render());
    together.apply(keys[i]);
    // The second view answers after keys 0, 37, 74 and so on, the last time at 2997. Two keys are
    // then still undrawn, hence the extra render after the loop.
    if (i % 37 == 0) second.play(together.render());
  }
  second.play(together.render());
  EXPECT_EQ(one.lines(), bunched.lines());
  expectscreenshows(second, bunched, together);
  expectscreenshows(first, one, single);
}

// Typing at the end of a line costs the character itself; a line opened in
// the middle of a long text moves the rows below with one sequence.
TEST(EditorView, DrawsWithFewBytes) {
  FullScreenText text;
  EditorView view(text, kWindow, kScreenRows);
  // The result is dropped, but the call is needed: afterwards the view takes the screen as drawn
  // and render() sends just the difference.
  view.redraw();
  view.apply({EditKey::Char, 'a'});
  EXPECT_EQ(view.render(), "a");
  std::vector<std::string> lines;
  for (int i = 0; i < 30; ++i) lines.push_back("line " + std::to_string(i));
  text.settext(lines);
  // settext changes the text without going through apply(), so the view is redrawn before small
  // updates are measured again.
  view.redraw();
  view.apply({EditKey::Down, 0});
  EXPECT_EQ(view.render(), "\x1b[B");
  view.apply({EditKey::Enter, 0});
  const std::string opened = view.render();
  // This sequence inserts a line and lets the terminal shift the rows below. Sending those rows
  // again would take far more than 30 bytes.
  EXPECT_NE(opened.find("\x1b[L"), std::string::npos);
  EXPECT_LT(opened.size(), 30u);
}

}  // namespace
}  // namespace board::editor
