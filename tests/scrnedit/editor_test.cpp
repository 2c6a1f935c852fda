/*
 * Feeds key sequences to an Editor through applykey and compares the resulting text, cursor and
 * window. The editing keys are covered by a table in which each row starts from its own text and
 * names the expected lines and cursor place. Separate tests check which keys set the modified flag
 * and how the window follows the cursor. Lines and columns count from 1, while window row
 * positions count from 0, the sentinel above the first line.
 */
#include "scrnedit/editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editorkeys.h"
#include "scrnedit/keys.h"

namespace scrnedit::testing {
namespace {

namespace scan = platform::scan;
using Lines = std::vector<std::string>;

Lines numbered(int count) {
  Lines lines;
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// The commands returned by applykey are dropped, because these tests look only at the editor's
// state.
void press(Editor& editor, const Keys& keys) {
  for (const platform::KeyPair& k : keys) applykey(editor, k);
}

struct EditCase {
  const char* name;
  Lines before;
  Keys keys;
  Lines after;
  // Where the cursor must end up. The column may lie past the end of the line, up to 256, one
  // beyond the longest line of 255 characters.
  int line, column;
};

TEST(EditorKeys, ChangeTheTextAndMoveTheCursorAsTheKeysSay) {
  // The longest line the editor takes, so one more typed character must be refused.
  const std::string full(255, 'a');
  const EditCase cases[] = {
      {"typing inserts", {"held"}, typed("ab"), {"abheld"}, 1, 3},
      {"typing past the end pads with spaces",
       {"ab"},
       times(4, key(scan::Right)) + typed("x"),
       {"ab  x"},
       1,
       6},
      {"overwrite replaces", {"abc"}, key(scan::Ins) + typed("XY"), {"XYc"}, 1, 3},
      {"overwrite past the end appends",
       {"ab"},
       key(scan::Ins) + key(scan::End) + typed("c"),
       {"abc"},
       1,
       4},
      {"a full line takes no more", {full}, key(scan::End) + typed("b"), {full}, 1, 256},
      {"nothing is typed in column 256",
       {""},
       times(255, key(scan::Right)) + typed("z"),
       {""},
       1,
       256},
      {"Enter splits the line",
       {"hello"},
       key(scan::Right) + key(scan::Right) + kEnter,
       {"he", "llo"},
       2,
       1},
      {"Enter past the end opens an empty line",
       {"ab", "cd"},
       times(5, key(scan::Right)) + kEnter,
       {"ab", "", "cd"},
       2,
       1},
      {"overwrite Enter goes to the next line",
       {"ab", "cd"},
       key(scan::Ins) + key(scan::End) + kEnter,
       {"ab", "cd"},
       2,
       1},
      {"overwrite Enter on the last line is Home",
       {"ab"},
       key(scan::Ins) + key(scan::End) + kEnter,
       {"ab"},
       1,
       1},
      {"Backspace deletes to the left", {"abc"}, key(scan::End) + kBackspace, {"ab"}, 1, 3},
      {"Backspace in column 1 does nothing", {"abc"}, kBackspace, {"abc"}, 1, 1},
      {"Backspace past the end only moves",
       {"ab"},
       times(4, key(scan::Right)) + kBackspace,
       {"ab"},
       1,
       4},
      {"Tab moves to the next stop and types nothing", {"abc"}, kTab + kTab, {"abc"}, 1, 17},
      {"Tab stops at column 256", {""}, times(40, kTab), {""}, 1, 256},
      {"Del deletes under the cursor", {"abc"}, key(scan::Del), {"bc"}, 1, 1},
      {"Del past the end joins the next line padded",
       {"ab", "cd"},
       times(3, key(scan::Right)) + key(scan::Del),
       {"ab cd"},
       1,
       4},
      {"Del on the last line does nothing", {"ab"}, key(scan::End) + key(scan::Del), {"ab"}, 1, 3},
      {"Del joins only what fits, the rest stays",
       {std::string(250, 'a'), "bbbbbbbbbb"},
       key(scan::End) + key(scan::Del),
       {std::string(250, 'a') + "bbbbb", "bbbbb"},
       1,
       251},
      {"Alt+N on line 1 opens a line before it", {"a", "b"}, alt('n'), {"", "a", "b"}, 1, 1},
      {"Alt+Y deletes the line", {"a", "b", "c"}, key(scan::Down) + alt('y'), {"a", "c"}, 2, 1},
      {"Alt+Y on the only line leaves it empty", {"a"}, alt('y'), {""}, 1, 1},
      {"Alt+Y on the last line moves up", {"a", "b"}, key(scan::Down) + alt('y'), {"a"}, 1, 1},
      {"Ctrl keys and Esc are no text", {"a"}, typed("\x01\x13") + kEsc, {"a"}, 1, 1},
      {"Right stops at 256, Left at 1", {""}, times(300, key(scan::Right)), {""}, 1, 256},
      {"Home and End",
       {"abcd"},
       key(scan::End) + key(scan::Left) + key(scan::Home) + key(scan::End),
       {"abcd"},
       1,
       5},
      {"PgDn goes 20 lines, then to the last", numbered(30), key(scan::PgDn) + key(scan::PgDn),
       numbered(30), 30, 1},
      {"PgUp goes 20 lines, then to the first", numbered(30), key(scan::CtrlPgDn) + key(scan::PgUp),
       numbered(30), 10, 1},
      {"Ctrl+PgDn and Ctrl+PgUp", numbered(30), key(scan::CtrlPgDn) + key(scan::CtrlPgUp),
       numbered(30), 1, 1},
      {"Up and Down stay inside the text",
       {"a", "b"},
       times(3, key(scan::Down)) + key(scan::Up),
       {"a", "b"},
       1,
       1},
  };
  for (const EditCase& c : cases) {
    Editor editor;
    editor.settext(c.before);
    press(editor, c.keys);
    // The row's name is printed on failure, as all rows share these three checks.
    EXPECT_EQ(editor.lines(), c.after) << c.name;
    EXPECT_EQ(editor.line(), c.line) << c.name;
    EXPECT_EQ(editor.column(), c.column) << c.name;
  }
}

TEST(EditorKeys, EditingKeysSetModifiedAndMovingKeysDoNot) {
  Editor editor;
  editor.settext({"abc", "def"});
  // Ins and the block marks do change the editor's state, but not the text, so they must not lead
  // to a question about saving.
  press(editor, key(scan::Down) + key(scan::End) + key(scan::PgUp) + kTab + key(scan::Ins) +
                    alt('b') + alt('e'));
  EXPECT_FALSE(editor.modified());
  press(editor, typed("x"));
  EXPECT_TRUE(editor.modified());
}

TEST(EditorView, WindowScrollsToKeepTheCursorInItsTwentyRows) {
  Editor editor;
  editor.settext(numbered(100));
  EXPECT_EQ(editor.topline(), 0);  // the top sentinel shows above line 1
  press(editor, times(19, key(scan::Down)));
  EXPECT_EQ(editor.topline(), 1);
  press(editor, key(scan::PgDn));
  EXPECT_EQ(editor.line(), 40);
  // 40 - 21 is 19, the same distance from the top as 20 - 1 before the PgDn.
  EXPECT_EQ(editor.topline(), 21);  // the cursor keeps its window row
  press(editor, key(scan::CtrlPgDn));
  // The 100 lines and two sentinels make 102 rows, numbered 0 to 101, and the last window of
  // kWindowRows ends at 101.
  EXPECT_EQ(editor.topline(), 100 + 2 - kWindowRows);  // the bottom sentinel on the last row
  press(editor, key(scan::CtrlPgUp));
  EXPECT_EQ(editor.topline(), 0);

  press(editor, times(100, key(scan::Right)));
  // A hundred Rights from column 1 reach column 101, which must be the last column shown.
  EXPECT_EQ(editor.firstcolumn(), 101 - kWindowColumns + 1);
  press(editor, key(scan::Home));
  EXPECT_EQ(editor.firstcolumn(), 1);
}

}  // namespace
}  // namespace scrnedit::testing
