// The download search: terms joined by " AND ", asked again until exactly
// one file matches, and only names of the area itself chosen.
#include "board/transfer/downloadsearch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/board/transfer/fileareafixture.h"

namespace board::testing {
namespace {

// Terms come back in upper case. The joining word counts in any letter case but needs a blank on
// both sides, so "sandwich" stays one term and "space and", with no blank after it, keeps its
// ending.
TEST(SearchTerms, CutAtTheWordAndWithOneBlankEachSide) {
  struct Case {
    const char* answer;
    std::vector<std::string> terms;
  } cases[] = {
      {"game", {"GAME"}},
      {"space game", {"SPACE GAME"}},
      {"space and game", {"SPACE", "GAME"}},
      {"space AnD game and x", {"SPACE", "GAME", "X"}},
      {"space and", {"SPACE AND"}},  // nothing after it: one term with that ending
      {"sandwich", {"SANDWICH"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(searchterms(c.answer), c.terms);
  }
  // The text repeats the joined word 150 times, yet 100 terms come back: the list is cut there
  // however much is typed.
  std::string many;
  for (int i = 0; i < 150; ++i) many += "x and ";
  EXPECT_EQ(searchterms(many).size(), 100u);
}

using DownloadSearch = FileAreaTest;

// "game" stands in three of these lines but not in the indented continuation. The CHESS.ZIP line
// keeps the two SPACE.ZIP entries from being consecutive.
constexpr const char* kListing =
    "SPACE.ZIP     12k  A space game\r\n"
    "              (continued: with sound)\r\n"
    "CHESS.ZIP      3k  A chess game\r\n"
    "SPACE.ZIP     12k  the space game again\r\n";

// A line must hold every term, in any letter case: "GAME" fits three lines and "CHESS" only one.
// The answer is typed first because the search asks and reads within one call.
TEST_F(DownloadSearch, ExactlyOneFileEndsTheSearch) {
  writelisting(kListing);
  testsupport::writefile(dl("CHESS.ZIP"), "c");
  type("chess and GAME\r");
  EXPECT_EQ(findxferfilename(ctx), ctx.xfer.dldir + "\\CHESS.ZIP");
  EXPECT_EQ(ctx.xfer.xferfilename, ctx.xfer.dldir + "\\CHESS.ZIP");
  EXPECT_NE(seen().find("<691>CHESS.ZIP      3k  A chess game\n\n"), std::string::npos);
}

// The first two answers leave the search running and the third, empty, ends it with no file
// chosen.
TEST_F(DownloadSearch, SeveralOrNoMatchesAskAgainAndEnterAloneStops) {
  writelisting(kListing);
  // "game": SPACE, CHESS, SPACE again (not consecutive, so it counts twice).
  type("game\r");
  type("nothing like it\r");
  type("\r");
  EXPECT_FALSE(findxferfilename(ctx).has_value());
  // The output is kept in a variable because seen() hands out only what was sent since it was last
  // called.
  const std::string said = seen();
  EXPECT_NE(said.find("<693 3>"), std::string::npos);
  EXPECT_NE(said.find("<692>"), std::string::npos);
  // Stopping empties the name; the fixture's "xferfilenamenotset" does not survive a search.
  EXPECT_EQ(ctx.xfer.xferfilename, "");
}

// The first two lines match and name one file in different letter case, so they make one match.
// The path takes the spelling of the later line although the file on disk is SPACE.ZIP.
TEST_F(DownloadSearch, ConsecutiveLinesOfOneFileCountOnce) {
  writelisting("SPACE.ZIP 12k space\r\nspace.zip sound for space\r\nCHESS.ZIP 3k chess\r\n");
  testsupport::writefile(dl("SPACE.ZIP"), "s");
  type("SPACE\r");
  EXPECT_EQ(findxferfilename(ctx), ctx.xfer.dldir + "\\space.zip");
}

TEST_F(DownloadSearch, NamesThatLeaveTheAreaAreRefused) {
  // The link lies in the area under a plain name, so it is refused for being a link and not for
  // its spelling.
  std::filesystem::create_symlink("/etc/passwd", dl("LINK.TXT"));
  for (const char* name : {"..\\sys\\userlog.dat", "/etc/passwd", "C:\\x", "LINK.TXT", "-oops"}) {
    SCOPED_TRACE(name);
    // A fresh listing with one line makes the word match exactly one file, so the refusal comes
    // from the name and not from the number of matches.
    writelisting(std::string(name) + " <1k hostile\r\n");
    type("hostile\r");
    EXPECT_FALSE(findxferfilename(ctx).has_value());
    EXPECT_NE(seen().find("<694>"), std::string::npos);
    EXPECT_EQ(ctx.xfer.xferfilename, "");
  }
}

TEST_F(DownloadSearch, AreaWithoutDirectoryOrListing) {
  struct Case {
    const char* name;
    std::string dldir;
    const char* said;
  } cases[] = {{"no area", "dldirnotset", "<675>"},
               {"no directory", ctx.xfer.dldir + "\\GONE", "<687>"}};
  // Nothing is typed here, and the output must equal the message exactly: both cases give up
  // before any question is asked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx.xfer.dldir = c.dldir;
    EXPECT_FALSE(findxferfilename(ctx).has_value());
    EXPECT_EQ(seen(), c.said);
  }
  // The directory is real again but holds no listing, which has a message of its own.
  ctx.xfer.dldir = (dir.path() / "DL").string();
  type("x\r");
  EXPECT_FALSE(findxferfilename(ctx).has_value());
  EXPECT_NE(seen().find("<690>"), std::string::npos);
}

// The term is found inside the description, whatever its letter case, and the bare line feed ends
// the line as well as a full line end does.
TEST_F(DownloadSearch, AFilesBbsIsReadWhenThereIsNoFilesTxt) {
  testsupport::writefile(dl("files.bbs"), "OTHER.ARJ  made by another tool\n");
  testsupport::writefile(dl("OTHER.ARJ"), "o");
  type("another\r");
  EXPECT_EQ(findxferfilename(ctx), ctx.xfer.dldir + "\\OTHER.ARJ");
}

}  // namespace
}  // namespace board::testing
