/*
 * Runs the full-screen editor through mail::editmessage and mail::editfilemode, with scripted keys
 * arriving over a fake remote call. The fixture gives the caller the needed flags and wires the
 * editor into the context before an edit starts. Keys are queued first, the edit then consumes
 * them up to a save or abort key, and the tests compare the kept lines, the written file or the
 * bytes sent.
 */
#include "board/editor/fullscreeneditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/callwait/sysopkey.h"
#include "board/editor/editorkeys.h"
#include "board/editor/editorview.h"
#include "board/lineeditor/editor.h"
#include "board/users/userrecord.h"
#include "platform/console.h"
#include "tests/board/lineeditor/editorfixture.h"
#include "tests/board/support/vtscreen.h"

namespace board::editor {
namespace {

using mail::HeaderType;
using Lines = std::vector<std::string>;

constexpr const char* kSave = "\x11";
constexpr const char* kAbort = "\x02";

class FullScreenEditor : public mail::testing::EditorTest {
 protected:
  FullScreenEditor() {
    ctx.user.record.flags = kFlagFullScreenEditor | kFlagAnsi;
    ctx.user.record.rows = 25;
    ctx.user.syncline();
    ctx.user.usernumber = UserNumber{7};
    ctx.user.name = "Ann Smith";
    wirefullscreeneditor(ctx);
  }
  // Every key in a chunk of its own, as a slow typist sends them.
  void typeslowly(std::string_view keys) {
    for (char key : keys) type(std::string(1, key));
  }
  // The empty path leaves the text in ctx after the save key, so lines() can be read afterwards; a
  // save to a named file frees it.
  std::int64_t edit() { return mail::editmessage(ctx, "", HeaderType::None); }
};

TEST_F(FullScreenEditor, SavesWhatWasTypedWithTheHeaderOfTheEdit) {
  type(std::string("Hello there\rsecond line") + kSave);
  // "By Anonymous" and two line ends make 14, and both text lines are 11 characters plus an end. A
  // line end counts as 1 here although the file holds CR LF.
  EXPECT_EQ(mail::editmessage(ctx, path("msg.txt"), HeaderType::Anonymous), 14 + 12 + 12);
  EXPECT_EQ(readfile("msg.txt"), "By Anonymous\r\n\r\nHello there\r\nsecond line\r\n");
  const std::string out = sent();
  EXPECT_NE(out.find(std::string(kRulerKeys)), std::string::npos);
  EXPECT_NE(out.find("Saving...\r\n\r\n"), std::string::npos);
}

TEST_F(FullScreenEditor, KeysSplitAnywhereGiveTheSameText) {
  // Arrows as ESC [ D and ESC O D, Home as ESC [ 1 ~ and ESC [ H, Delete as ESC [ 3 ~.
  const std::string keys =
      std::string("world\x1b[1~hello \x1bOF!\x1b[D\x1b[D\x1b[3~\x1b[H>") + kSave;
  // Home before "hello " gives "hello world", End and "!" give "hello world!", two lefts stand on
  // the d that Delete removes, and the last Home puts ">" in front.
  type(keys);
  edit();
  const Lines together = lines();
  typeslowly(keys);
  edit();
  EXPECT_EQ(lines(), together);
  EXPECT_EQ(together, (Lines{">hello worl!"}));
}

TEST_F(FullScreenEditor, ALoneEscapeIsDroppedAfterAShortWait) {
  type("ab\x1b");
  type(std::string("c") + kSave);  // ESC then c: not a sequence, c is typed
  edit();
  EXPECT_EQ(lines(), (Lines{"abc"}));
}

TEST_F(FullScreenEditor, AbortAnsweredNoReturnsToTheTextAndYesDropsIt) {
  type(std::string("keep") + kAbort);
  type("n");
  type(std::string("!") + kSave);
  EXPECT_EQ(edit(), 6);
  EXPECT_EQ(lines(), (Lines{"keep!"}));
  const std::string out = sent();
  EXPECT_NE(out.find("abort message\r\nare you sure? "), std::string::npos);

  type(std::string("gone") + kAbort);
  type("y");
  EXPECT_EQ(mail::editmessage(ctx, path("x.txt"), HeaderType::None), 0);
  EXPECT_FALSE(std::filesystem::exists(root / "x.txt"));
  EXPECT_NE(sent().find("Aborted\r\n\r\n"), std::string::npos);
}

TEST_F(FullScreenEditor, AFailedSaveReturnsNothing) {
  std::filesystem::create_directories(root / "taken" / "x");
  type(std::string("text") + kSave);
  EXPECT_EQ(mail::editmessage(ctx, path("taken"), HeaderType::None), 0);
}

TEST_F(FullScreenEditor, ALoadedFileIsEditedInPlace) {
  writefile("old.txt", "one\tx\r\ntwo\r\n");
  // The edit starts on the first line, so one Down reaches "two". The tab is expanded on loading:
  // "one" ends at column 3 and the next stop is 8, hence five blanks.
  type(std::string("\x1b[B\x1b[F more") + kSave);
  EXPECT_GT(mail::editfilemode(ctx, path("old.txt")), 0);
  EXPECT_EQ(readfile("old.txt"), "one     x\r\ntwo more\r\n");
}

TEST_F(FullScreenEditor, TheCallerSeesTheTextOnAnEightyByTwentyFourTerminal) {
  std::string keys;
  for (int i = 0; i < 40; ++i) keys += "line " + std::to_string(i) + "\r";
  keys += "\x1b[A\x1b[A\x1b[Amiddle\r";
  type(keys);
  type(kSave);
  testing::VtScreen screen(24);
  edit();
  const std::string out = sent();
  // Playing stops before the saving message, so the screen is judged as it stood during the edit.
  screen.play(out.substr(0, out.find("\r\n\r\nSaving")));
  EXPECT_EQ(screen.row(0), std::string(kRulerKeys));
  // The window of a 25-row caller is 20 lines; the cursor's line is on it.
  bool found = false;
  for (int r = 2; r < 22; ++r) found = found || screen.row(r) == "middle";
  EXPECT_TRUE(found);
  EXPECT_EQ(screen.row(21), "line 39");
}

TEST_F(FullScreenEditor, LocalCursorKeysMoveInTheEditorOnly) {
  namespace sc = platform::scan;
  ctx.term.seteditorkeys(true);
  EXPECT_EQ(sysopkey(ctx, sc::Left), kLocalScanBase + sc::Left);
  EXPECT_EQ(sysopkey(ctx, sc::Del), kLocalScanBase + sc::Del);
  ctx.term.seteditorkeys(false);
  EXPECT_EQ(sysopkey(ctx, sc::Left), 0);  // the sysop's credit key outside the editor
  EditorKeyDecoder decoder;
  EXPECT_EQ(decoder.feed(kLocalScanBase + sc::Up)->key, EditKey::Up);
}

TEST(WindowHeight, FollowsTheCallersScreenRows) {
  // The results fit rows minus 5 with a floor of 5, and 0 rows counting as 25: 8 rows would leave
  // 3 and are raised to 5.
  EXPECT_EQ(windowheight(25), 20);
  EXPECT_EQ(windowheight(0), 20);
  EXPECT_EQ(windowheight(8), 5);
  EXPECT_EQ(windowheight(10), 5);
}

}  // namespace
}  // namespace board::editor
