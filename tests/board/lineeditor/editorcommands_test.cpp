/*
 * Checks the commands of the line editor one by one, mainly from tables. For a case, run() puts
 * numbered lines into the context, queues the keys and a final save command, runs a whole edit
 * with an empty path, and compares the lines left over and a piece of the output. The line being
 * typed counts as a line number too, one above the last line, and several cases probe that border.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/lineeditor/editor.h"
#include "editorfixture.h"

namespace board::mail {
namespace {

using testing::EditorTest;

struct CommandCase {
  const char* name;
  int textlines;                   // the text holds "1", "2", ... before the keys
  std::string keys;                // typed after it; "/s\r" is added
  std::vector<std::string> lines;  // the text afterwards
  std::string shown;               // something the caller saw, empty for nothing to check
};

using Lines = std::vector<std::string>;

class EditorCommands : public EditorTest {
 protected:
  void run(const CommandCase& c) {
    settext(c.textlines);
    // Without this mark the edit would start empty and the prepared lines would be lost.
    ctx.editor.text.pending = true;
    type(c.keys);
    type("/s\r");
    editmessage(ctx, "", HeaderType::None);
    EXPECT_EQ(lines(), c.lines);
    const std::string out = sent();
    if (!c.shown.empty()) {
      EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    }
  }
};

TEST_F(EditorCommands, ListAndPrint) {
  // Where the expected output ends in "/s", that is the echo of the next command, so nothing may
  // be printed after the last line asked for. A range that reaches past the text, such as 2-4 of 3
  // lines, is refused as a whole and not shortened.
  const CommandCase cases[] = {
      {"l alone lists all", 3, "/l\r", {"1", "2", "3"}, "  1: 1\r\n  2: 2\r\n  3: 3\r\n"},
      {"l 3- runs to the end",
       5,
       "/l 3-\r",
       {"1", "2", "3", "4", "5"},
       "\n  3: 3\r\n  4: 4\r\n  5: 5\r\n/s"},
      {"l n-m", 5, "/L 2-3\r", {"1", "2", "3", "4", "5"}, "\n  2: 2\r\n  3: 3\r\n/s"},
      {"l 0", 3, "/l 0\r", {"1", "2", "3"}, "<318>"},
      {"l past the text", 3, "/l 2-4\r", {"1", "2", "3"}, "<318>"},
      {"l on no text", 0, "/l\r", {}, "<318>"},
      {"p prints bare lines", 3, ".p 2\r", {"1", "2", "3"}, "\r\n2\r\n/s"},
      {"p backwards", 3, "/p 3-1\r", {"1", "2", "3"}, "<319>"},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    run(c);
  }
}

TEST_F(EditorCommands, ListShowsAtMost74CharactersALine) {
  // The line has 77 characters, and the 70 a's and "bcde" make up the 74 that are shown.
  lines() = {std::string(70, 'a') + "bcdefgh"};
  ctx.editor.text.pending = true;
  type("/l\r");
  type("/s\r");
  editmessage(ctx, "", HeaderType::None);
  EXPECT_NE(sent().find("  1: " + std::string(70, 'a') + "bcde\r\n"), std::string::npos);
}

TEST_F(EditorCommands, Delete) {
  // With three lines, 4 is the line being typed: "/d 4" is accepted and removes nothing, "2-4"
  // removes 2 and 3, and 5 is refused. A comma separates a range here just as a dash does.
  const CommandCase cases[] = {
      {"one line", 3, "/d 2\r", {"1", "3"}, ""},
      {"to the end", 4, "/d 2-\r", {"1"}, ""},
      {"n to m", 5, "/d 2,4\r", {"1", "5"}, ""},
      {"asked", 3, "/d\r2\r", {"1", "3"}, "<320>"},
      {"asked, empty answer", 3, "/d\r\r", {"1", "2", "3"}, "<320>"},
      {"asked, 0", 3, "/d\r0\r", {"1", "2", "3"}, "<320>"},
      {"the line being typed", 3, "/d 4\r", {"1", "2", "3"}, ""},
      {"up to the line being typed", 3, "/d 2-4\r", {"1"}, ""},
      {"past the line being typed", 3, "/d 5\r", {"1", "2", "3"}, "<321>"},
      {"below 1", 3, "/d 0-2\r", {"1", "2", "3"}, "<321>"},
      {"backwards", 3, "/d 3-2\r", {"1", "2", "3"}, "<321>"},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    run(c);
  }
}

TEST_F(EditorCommands, Edit) {
  const CommandCase cases[] = {
      {"one line", 3, "/e 2\rnew\r", {"1", "new", "3"}, "<334 2><335>"},
      {"n-m", 3, "/e 2-3\rx\ry\r", {"1", "x", "y"}, "<334 3>"},
      {"only a dash separates", 3, "/e 2,3\rx\r", {"1", "x", "3"}, ""},
      {"asked", 3, "/e\r3\rz\r", {"1", "2", "z"}, "<332>"},
      {"past the text", 3, "/e 4\r", {"1", "2", "3"}, "<333>"},
      {"asked, empty answer", 3, "/e\r\r", {"1", "2", "3"}, "<333>"},
      {"new text is cut at 79",
       1,
       "/e 1\r" + std::string(85, 'q') + "\r",
       {std::string(79, 'q')},
       ""},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    run(c);
  }
}

TEST_F(EditorCommands, Insert) {
  const CommandCase cases[] = {
      {"one line", 3, "/i 2\rnew\r", {"1", "new", "2", "3"}, "<327 2>"},
      {"n-m", 3, "/i 2-3\ra\rb\r", {"1", "a", "b", "2", "3"}, "<327 3>"},
      {"before the line being typed", 3, "/i 4\rend\r", {"1", "2", "3", "end"}, ""},
      {"asked", 2, "/i\r1\rtop\r", {"top", "1", "2"}, "<324>"},
      {"past the line being typed", 3, "/i 5\r", {"1", "2", "3"}, "<326>"},
      {"below 1", 3, "/i 0\r", {"1", "2", "3"}, "<326>"},
      {"backwards", 3, "/i 3-2\r", {"1", "2", "3"}, "<326>"},
      {"a huge range", 3, "/i 1-99999\r", {"1", "2", "3"}, "<325 300>"},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    run(c);
  }
}

TEST_F(EditorCommands, InsertStopsAt298Lines) {
  settext(295);
  ctx.editor.text.pending = true;
  // The first command would make 295 + 5 = 300 lines and is refused without taking text. The
  // second makes exactly 298 and is allowed, so a, b and c are its lines.
  type("/i 1-5\r/i 1-3\ra\rb\rc\r/s\r");
  editmessage(ctx, "", HeaderType::None);
  EXPECT_NE(sent().find("<325 300>"), std::string::npos);
  ASSERT_EQ(lines().size(), 298u);
  EXPECT_EQ(Lines(lines().begin(), lines().begin() + 4), (Lines{"a", "b", "c", "1"}));
}

TEST_F(EditorCommands, RemoveClearAndOthers) {
  // The fixture points the text directory at its temporary directory, so the help command finds
  // this file there.
  writefile("editor.hlp", "The editor's help\r\n");
  // A slash line with more behind the letter is kept as text if it is no command, while a short
  // unknown one gets an error message. Answering no to clear or abort returns to the unchanged
  // text.
  const CommandCase cases[] = {
      {"r", 3, "/r\r", {"1", "2"}, "<322>"},
      {"r on no text", 0, "/r\r", {}, "<323>"},
      {"c yes", 3, "/c\ry", {}, "<328>Yes\r\n<329>"},
      {"c no", 3, "/c\rn", {"1", "2", "3"}, "<328>No\r\n"},
      {"unknown letter", 1, "/x\r", {"1"}, "<336>"},
      {"slash alone", 1, "/\r", {"1"}, "<336>"},
      {"help", 1, "/?\r", {"1"}, "The editor's help"},
      {"help by h", 1, "/H\r", {"1"}, "The editor's help"},
      {"a long slash line is text", 1, "/this is text\r", {"1", "/this is text"}, ""},
      {"abort answered no", 1, "/a\rn", {"1"}, "<330>No\r\n"},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    run(c);
  }
}

}  // namespace
}  // namespace board::mail
