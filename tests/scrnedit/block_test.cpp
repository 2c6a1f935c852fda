/*
 * Drives the block commands of an Editor through key presses and checks the lines, the marks and
 * the cursor afterwards. The texts mostly hold their own line numbers, so a list of numbers shows
 * where each line went. markblock sets both marks by walking the cursor, and the tests then place
 * the cursor again and press the command under test. A block is half-open: the line with the end
 * mark is not part of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editorkeys.h"
#include "scrnedit/editor.h"
#include "scrnedit/keys.h"

namespace scrnedit::testing {
namespace {

namespace scan = platform::scan;
using Lines = std::vector<std::string>;

// A text of lines "1", "2", ... with the cursor on line `at`.
Editor text(int count, int at = 1) {
  Editor editor;
  Lines lines;
  for (int i = 1; i <= count; ++i) lines.push_back(std::to_string(i));
  editor.settext(lines);
  for (int i = 1; i < at; ++i) editor.down();
  return editor;
}

// Only the last key's command is returned, so a test that cares about a result presses that key by
// itself. An empty sequence gives None.
Command press(Editor& editor, const Keys& keys) {
  Command last = Command::None;
  for (const platform::KeyPair& k : keys) last = applykey(editor, k);
  return last;
}

// Leaves the cursor on the line of the end mark, which callers count on when they move on from
// there. When end is smaller than begin the second loop does not run, and both marks land on line
// begin.
void markblock(Editor& editor, int begin, int end) {
  editor.firstline();
  for (int i = 1; i < begin; ++i) editor.down();
  press(editor, alt('b'));
  for (int i = begin; i < end; ++i) editor.down();
  press(editor, alt('e'));
}

Lines numbers(std::initializer_list<int> values) {
  Lines lines;
  for (int v : values) lines.push_back(std::to_string(v));
  return lines;
}

TEST(Block, RunsFromBeginUpToButNotIncludingEnd) {
  Editor editor = text(30);
  markblock(editor, 5, 11);
  EXPECT_EQ(editor.blocklines(), numbers({5, 6, 7, 8, 9, 10}));
  press(editor, alt('d'));
  EXPECT_EQ(editor.linecount(), 24);
  EXPECT_EQ(editor.line(), 5);
  EXPECT_EQ(editor.linetext(5), "11");
  EXPECT_FALSE(editor.block().exists());
  EXPECT_TRUE(editor.modified());

  markblock(editor, 3, 5);
  press(editor, alt('h'));
  EXPECT_FALSE(editor.block().exists());
  markblock(editor, 5, 3);  // end before begin: no block
  EXPECT_TRUE(editor.blocklines().empty());

  Editor unmarked = text(5, 4);
  press(unmarked, alt('e'));  // an end mark without a begin mark makes no block
  EXPECT_FALSE(unmarked.block().exists());
  press(unmarked, alt('d') + alt('c') + alt('m'));
  EXPECT_EQ(unmarked.linecount(), 5);
}

TEST(Block, CopyGoesAfterTheCursorLineAndTakesTheMarks) {
  Editor editor = text(6);
  markblock(editor, 2, 4);
  editor.down();  // line 5
  press(editor, alt('c'));
  EXPECT_EQ(editor.lines(), numbers({1, 2, 3, 4, 5, 2, 3, 6}));
  EXPECT_EQ(editor.block().begin, 6);
  EXPECT_EQ(editor.block().end, 8);
  EXPECT_EQ(editor.line(), 5);

  editor.down();  // inside the block now: nothing happens
  press(editor, alt('c'));
  EXPECT_EQ(editor.linecount(), 8);
}

TEST(Block, MoveLandsAboveTheCursorLineAndTheMarksFollow) {
  struct MoveCase {
    int begin, end, cursor;
    Lines after;
    int block_begin, cursor_after;
  };
  const MoveCase cases[] = {
      {2, 4, 6, numbers({1, 4, 5, 2, 3, 6}), 4, 6},  // block below the cursor's old place
      {4, 6, 2, numbers({1, 4, 5, 2, 3, 6}), 2, 4},  // block above
      {2, 4, 3, numbers({1, 2, 3, 4, 5, 6}), 2, 3},  // cursor inside: nothing moves
  };
  for (const MoveCase& c : cases) {
    Editor editor = text(6);
    markblock(editor, c.begin, c.end);
    editor.firstline();
    for (int i = 1; i < c.cursor; ++i) editor.down();
    press(editor, alt('m'));
    EXPECT_EQ(editor.lines(), c.after) << c.begin << "-" << c.end << " at " << c.cursor;
    EXPECT_EQ(editor.block().begin, c.block_begin) << c.cursor;
    EXPECT_EQ(editor.block().size(), c.end - c.begin) << c.cursor;
    EXPECT_EQ(editor.line(), c.cursor_after) << c.cursor;
  }
}

TEST(Block, MarksFollowLinesDeletedAndInserted) {
  Editor editor = text(12);
  markblock(editor, 5, 11);
  editor.firstline();
  editor.down();
  editor.down();
  press(editor, alt('y'));  // line 3, above the block
  EXPECT_EQ(editor.block().begin, 4);
  EXPECT_EQ(editor.block().end, 10);
  press(editor, alt('n'));  // an empty line at line 3
  EXPECT_EQ(editor.block().begin, 5);
  EXPECT_EQ(editor.blocklines(), numbers({5, 6, 7, 8, 9, 10}));
  for (int i = 0; i < 2; ++i) editor.down();  // line 5, the first block line
  // Deleting the first block line keeps begin at 5, since the next line slides into its place; the
  // block is one line shorter.
  press(editor, alt('y'));
  EXPECT_EQ(editor.block().begin, 5);
  EXPECT_EQ(editor.blocklines(), numbers({6, 7, 8, 9, 10}));
}

TEST(Block, CommandsThatWouldPassTheLineLimitAreRefused) {
  Editor editor;
  // The text is full already, so a copy of two lines, a new line or a split would each go past
  // kMaxLines.
  editor.settext(Lines(kMaxLines, "x"));
  markblock(editor, 1, 3);
  editor.lastline();
  EXPECT_EQ(press(editor, alt('c')), Command::Refused);
  EXPECT_EQ(press(editor, alt('n')), Command::Refused);
  EXPECT_EQ(press(editor, typed("\r")), Command::Refused);
  EXPECT_EQ(editor.linecount(), kMaxLines);
}

TEST(Block, PrintAndAppKeysAreLeftToTheProgram) {
  Editor editor = text(2);
  EXPECT_EQ(press(editor, alt('p')), Command::PrintBlock);
  EXPECT_EQ(press(editor, alt('x')), Command::Exit);
  EXPECT_EQ(press(editor, alt('f')), Command::Menu);
  EXPECT_EQ(press(editor, key(scan::F4)), Command::Menu);
  EXPECT_EQ(press(editor, key(scan::F2)), Command::Save);
  EXPECT_EQ(editor.lines(), numbers({1, 2}));
}

}  // namespace
}  // namespace scrnedit::testing
