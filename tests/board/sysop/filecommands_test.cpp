/*
 * Runs the sysop's file commands as a caller would and checks both what is sent and what is left
 * on disk. Each test puts its files under root and queues the keys with type before run, because
 * the command takes them while it waits. It then reads the output with sent, which also empties it
 * for the next step. Texts are recognised by their number, such as <270>.
 */
#include "board/sysop/filecommands.h"

#include <filesystem>

#include "tests/board/sysop/sysopfixture.h"

namespace board::testing {
namespace {

class FileCommandsTest : public SysopTest {};

TEST_F(FileCommandsTest, ReadLogShowsWhatWasJustLoggedAndDelLogRemovesIt) {
  // The line is logged with no flush here, so the read command has to bring the pending text to
  // the file before showing it.
  ctx.log.printtolog("a line for the log\n");
  run(sysopreadlogcommand);
  EXPECT_NE(sent().find("a line for the log"), std::string::npos);
  run(sysopdellogcommand);
  EXPECT_FALSE(std::filesystem::exists(root / "sys" / "log.txt"));
  run(sysopreadlogcommand);  // no log: nothing shown, nothing broken
  EXPECT_EQ(sent(), "");
}

TEST_F(FileCommandsTest, NewsIsShownWithinThirtyCallsOfItsPosting) {
  std::ofstream(root / "sys" / "news.txt", std::ios::binary) << "the news\r\n";
  std::ofstream(root / "sys" / "auto-msg.txt", std::ios::binary) << "the auto-message\r\n";
  struct Case {
    std::int32_t posted, lastcall;
    bool shown;
  };
  // An item shows while the last call number less the posting number is under 30: 100 - 71 is 29
  // and shows, 100 - 70 is 30 and does not. A posting numbered after the last call, such as 200,
  // gives a negative difference and shows.
  const Case cases[] = {
      {95, 100, true}, {60, 100, false}, {70, 100, false}, {71, 100, true}, {200, 100, true}};
  for (const Case& c : cases) {
    ctx.user.record.lastcallnumber = c.lastcall;
    ctx.system.sysinfo.boardnewscallnumber = c.posted;
    ctx.system.sysinfo.automsgcallnumber = c.posted;
    run(checkboardnewscommand);
    const std::string news = sent();
    EXPECT_EQ(news.find("<270>") != std::string::npos, c.shown) << c.posted;
    EXPECT_EQ(news.find("the news") != std::string::npos, c.shown) << c.posted;
    run(checkautomessagecommand);
    const std::string automessage = sent();
    EXPECT_EQ(automessage.find("<271>") != std::string::npos, c.shown) << c.posted;
    EXPECT_EQ(automessage.find("the auto-message") != std::string::npos, c.shown) << c.posted;
  }
}

TEST_F(FileCommandsTest, ReadFileNeedsThePasswordThenShowsTheNamedOrTypedFile) {
  const std::string file = (root / "text" / "notes.txt").string();
  std::ofstream(file, std::ios::binary) << "private notes\r\n";
  type("nope\r");
  run(sysopreadfilecommand, call(file, 1));
  EXPECT_EQ(sent().find("private notes"), std::string::npos);

  type("secret\r");
  // Only the first word of the menu's text is the path; the words after it are ignored.
  run(sysopreadfilecommand, call(file + " more words", 1));
  EXPECT_NE(sent().find("private notes"), std::string::npos);

  const std::filesystem::path saved = std::filesystem::current_path();
  // A typed name is looked up from the current directory, which belongs to the whole process and
  // is therefore put back right after the run.
  std::filesystem::current_path(root / "text");
  // No password is typed here, after the right one in the run before; the only line typed is the
  // file name.
  type("notes.txt\r");
  run(sysopreadfilecommand);
  std::filesystem::current_path(saved);
  const std::string typed = sent();
  EXPECT_NE(typed.find("<283>"), std::string::npos);
  EXPECT_NE(typed.find("private notes"), std::string::npos);
}

TEST_F(FileCommandsTest, FileNamedByTheMenuIsEditedAtOnceATypedOneNeedsThePassword) {
  const std::string file = (root / "text" / "page.txt").string();
  // The keys are the text and then the command that saves it. Neither is a password, since the
  // menu named the file.
  type("fresh\r");
  type("/s\r");
  run(sysopeditfilecommand, call(file, 1));
  EXPECT_EQ(readfile(file), "fresh\r\n");
  EXPECT_EQ(sent().find("<262>"), std::string::npos);

  // With no file named, the wrong password brings <264> and the command stops before it gets to
  // <306>.
  type("wrong\r");
  run(sysopeditfilecommand);
  const std::string refused = sent();
  EXPECT_NE(refused.find("<264>"), std::string::npos);
  EXPECT_EQ(refused.find("<306>"), std::string::npos);
}

}  // namespace
}  // namespace board::testing
