/*
 * Runs whole sessions of the line editor: text and slash commands are queued as a caller's keys,
 * then editmessage or editfilemode is called and consumes them. The tests follow the text from the
 * keys to the kept lines and the file, including the header put before it. They also cover what
 * surrounds an edit: leftover text, the location shown to other nodes, a listing stopped by a key,
 * a large paste and a call that ends too early.
 */
#include "board/lineeditor/editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editorfixture.h"

namespace board::mail {
namespace {

using testing::EditorTest;
using Lines = std::vector<std::string>;

// The long date of the fake clock's start.
constexpr const char* kDate = "Friday, January 15, 8:00am";

class Editor : public EditorTest {};

TEST_F(Editor, SavesTheHeaderOfItsTypeAndTheText) {
  type("Hello there\r");
  type("second line\r");
  type("/s\r");
  // The count takes a line end as 1 while the file holds CR LF: 16 + 26 + 2 + 12 + 12 gives 68,
  // and the file is 73 bytes long with its five line ends.
  EXPECT_EQ(editmessage(ctx, path("msg.txt"), HeaderType::Public),
            std::int64_t(std::string("By Ann Smith  7\n").size() + std::string(kDate).size() + 2 +
                         12 + 12));
  EXPECT_EQ(readfile("msg.txt"),
            std::string("By Ann Smith  7\r\n") + kDate + "\r\n\r\nHello there\r\nsecond line\r\n");
  EXPECT_TRUE(lines().empty());  // a named save frees the text
  const std::string out = sent();
  EXPECT_EQ(out.find("<316 300>"), 0u);
  EXPECT_NE(out.find("<317>"), std::string::npos);
}

TEST_F(Editor, AnEmptyPathMeasuresAndKeepsTheTextForSavemessage) {
  type("abc\r");
  // A dot starts a command as well as a slash does, and the letter may be in either case.
  type(".S\r");
  const std::int64_t measured = editmessage(ctx, "", HeaderType::Anonymous);
  EXPECT_EQ(measured, 14 + 4);
  EXPECT_EQ(lines(), Lines{"abc"});
  // No header type is passed here: the header of the edit is kept in ctx with the lines, so the
  // saved count equals the measured one.
  EXPECT_EQ(savemessage(ctx, path("5"), Placement::NewOnly), measured);
  EXPECT_EQ(readfile("5"), "By Anonymous\r\n\r\nabc\r\n");
  EXPECT_TRUE(lines().empty());
}

TEST_F(Editor, AnUnwritablePathSavesNothing) {
  std::filesystem::create_directories(root / "taken" / "x");
  type("abc\r");
  type("/s\r");
  EXPECT_EQ(editmessage(ctx, path("taken"), HeaderType::Public), 0);
}

TEST_F(Editor, AbortFreesTheTextAndSavesNothing) {
  type("some text\r");
  type("/a\r");
  // The question takes a single key with no Enter, and the board itself completes it to "Yes".
  type("y");
  EXPECT_EQ(editmessage(ctx, path("msg.txt"), HeaderType::Public), 0);
  EXPECT_FALSE(std::filesystem::exists(root / "msg.txt"));
  EXPECT_TRUE(lines().empty());
  EXPECT_NE(sent().find("<330>Yes\r\n<331>"), std::string::npos);
}

TEST_F(Editor, TheThreeHundredthLineSavesWithoutACommand) {
  // No save command is queued; reaching the limit of 300 lines ends the edit. A line is one
  // character and its end, so the count is 600.
  for (int n = 0; n < 300; ++n) type("x\r");
  EXPECT_EQ(editmessage(ctx, "", HeaderType::None), 600);
  EXPECT_EQ(lines().size(), 300u);
  EXPECT_NE(sent().find("<337 300><317>"), std::string::npos);
}

TEST_F(Editor, ANewEditStartsEmptyUnlessATextWasLoaded) {
  // These lines are not marked pending, so the edit throws them away. The lines from loadtextfile
  // below are kept and added to.
  settext(2);
  type("new\r");
  type("/s\r");
  editmessage(ctx, "", HeaderType::None);
  EXPECT_EQ(lines(), Lines{"new"});

  writefile("old.txt", "one\r\ntwo\r\n");
  EXPECT_EQ(loadtextfile(ctx, path("old.txt")), 0);
  type("three\r");
  type("/s\r");
  editmessage(ctx, "", HeaderType::None);
  EXPECT_EQ(lines(), (Lines{"one", "two", "three"}));
}

TEST_F(Editor, EditfilemodeEditsAnExistingFileInPlace) {
  writefile("page.txt", "one\r\ntwo\r\n");
  type("/e 1\r");
  type("first\r");
  type("three\r");
  type("/s\r");
  EXPECT_EQ(editfilemode(ctx, path("page.txt")), 6 + 4 + 6);
  EXPECT_EQ(readfile("page.txt"), "first\r\ntwo\r\nthree\r\n");
  const std::string out = sent();
  EXPECT_EQ(out.find("<307>"), 0u);
  EXPECT_NE(out.find("  1: one\r\n  2: two\r\n"), std::string::npos);
}

TEST_F(Editor, EditfilemodeLeavesATooLongFileAlone) {
  std::string bytes;
  // One line more than can be loaded: 298 lines are refused and 297 are accepted. The refusal
  // comes before an edit starts, so nothing but the two messages is sent.
  for (int n = 0; n < 298; ++n) bytes += "line\r\n";
  writefile("long.txt", bytes);
  EXPECT_EQ(editfilemode(ctx, path("long.txt")), 0);
  EXPECT_EQ(readfile("long.txt"), bytes);
  EXPECT_EQ(sent(), "<307><308>");
}

TEST_F(Editor, EditfilemodeStartsANewFileEmpty) {
  settext(3);
  // Even a pending text is dropped when the file does not exist; otherwise the three old lines
  // would end up in the new file.
  ctx.editor.text.pending = true;
  type("fresh\r");
  type("/s\r");
  EXPECT_EQ(editfilemode(ctx, path("new.txt")), 6);
  EXPECT_EQ(readfile("new.txt"), "fresh\r\n");
}

TEST_F(Editor, TabsPassAndOtherNodesSeeTheCallerWriting) {
  std::vector<std::pair<std::string, int>> locations;
  ctx.editor.seams.location = [] { return Location{"MAIN", 40}; };
  ctx.editor.seams.setlocation = [&](std::string_view text, int priority) {
    locations.emplace_back(text, priority);
  };
  bool activewhiletyping = false;
  type("a\tb\r");
  // The capture copies the current idle hook before the new one replaces it, and feed() keeps
  // calling it so that the earlier hook still does its work. The flag is overwritten at each wait,
  // so it holds the state at the last one.
  ctx.term.hooks().idle = [&, feed = ctx.term.hooks().idle] {
    activewhiletyping = ctx.term.editoractive();
    feed();
  };
  type("/s\r");
  editmessage(ctx, "", HeaderType::None);
  EXPECT_TRUE(activewhiletyping);
  EXPECT_FALSE(ctx.term.editoractive());
  EXPECT_EQ(lines(), Lines{"a\tb"});
  EXPECT_NE(sent().find("a\tb"), std::string::npos);
  // The place read before the edit is put back with its own priority, and the two calls come in
  // this order.
  EXPECT_EQ(locations,
            (std::vector<std::pair<std::string, int>>{{"Writing a message", 50}, {"MAIN", 40}}));
}

TEST_F(Editor, AKeyStopsAListingAndIsNoText) {
  settext(50);
  ctx.editor.text.pending = true;
  type("/l\r");
  typewhen("  1: 1\r\n", "x");  // pressed while the listing runs
  type("/s\r");
  editmessage(ctx, "", HeaderType::None);
  const std::string out = sent();
  EXPECT_NE(out.find("  2: 2\r\n"), std::string::npos);
  EXPECT_EQ(out.find("  3: 3"), std::string::npos);
  EXPECT_EQ(lines().size(), 50u);
}

TEST_F(Editor, APastedTextKeepsEveryLineItHoldsInOrder) {
  // 100 KB in one write, with pause and abort keys all through it, from a
  // caller whose screen pauses every 24 lines.
  ctx.user.loaded = true;
  ctx.user.record.rows = 24;
  ctx.user.syncline();
  ctx.term.setloggedon(true);
  Lines pasted;
  std::string paste;
  while (paste.size() < 100 * 1024) {
    // A line has fewer than 79 characters, so none is wrapped and the kept lines can be compared
    // one to one. The paste holds far more than 300 lines, so the limit ends the edit. The LF
    // after a CR must not add an empty line.
    pasted.push_back("line " + std::to_string(pasted.size() + 1) +
                     ": please pause, quit or skip; Stop! Quiet? Pass.");
    paste += pasted.back() + "\r\n";
  }
  type(paste);
  editmessage(ctx, "", HeaderType::None);
  ASSERT_GE(lines().size(), 299u);
  EXPECT_EQ(lines(), Lines(pasted.begin(), pasted.begin() + static_cast<long>(lines().size())));
  EXPECT_EQ(sent().find("<314>"), std::string::npos);  // never a pause prompt
}

TEST_F(Editor, ACallEndingMidEditSavesNothing) {
  // With no save command the keys run out, the call ends, and the editor has to return by itself
  // with its active state cleared.
  type("unfinished\r");
  editmessage(ctx, path("msg.txt"), HeaderType::Public);
  EXPECT_TRUE(ctx.term.callended());
  EXPECT_FALSE(std::filesystem::exists(root / "msg.txt"));
  EXPECT_FALSE(ctx.term.editoractive());
}

TEST_F(Editor, BadInputNeverBreaksTheText) {
  // The numbers include one too large for 64 bits and 2147483647, the highest 32-bit int, where
  // adding 1 for an open or inclusive range would overflow. Reversed, negative and empty ranges
  // are mixed in.
  const char* inputs[] = {
      "/l 99999999999999999999\r",
      "/i 1-2147483647\r",
      "/d -5--1\r",
      "/e 1-999999999\r",
      "/d 2147483647-\r",
      "/i -2147483647\r",
      "/p ,,,,\r",
      "/e -\r",
      "/\x01\r",
      "\x1b[A\x1b[B\r",
      "\xff\xfe\r",
      "/d 1-2147483647\r",
  };
  settext(5);
  ctx.editor.text.pending = true;
  for (const char* input : inputs) type(input);
  type("/s\r");
  editmessage(ctx, "", HeaderType::None);
  ASSERT_GE(lines().size(), 5u);
  // Only the first five lines are compared, because some of the inputs may stay behind them as
  // text.
  EXPECT_EQ(Lines(lines().begin(), lines().begin() + 5), (Lines{"1", "2", "3", "4", "5"}));
}

}  // namespace
}  // namespace board::mail
