// The activity log and the two call-record files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/systemfiles/actlog.h"
#include "board/systemfiles/callrecords.h"
#include "tests/support/tempdir.h"

namespace board {
namespace {

// Gives each test a fresh directory and tracked files on a fake clock, so log and record files can
// be read back byte for byte.
class RecordsTest : public ::testing::Test {
 protected:
  RecordsTest() : files(clock, line::TrackedFiles::Hooks{.systemnew = [] { return true; }}) {
    dir = testsupport::freshdirectory("qar-records-");
  }
  ~RecordsTest() override { std::filesystem::remove_all(dir); }

  // Binary mode keeps CR LF visible to the comparisons. A file that does not exist reads as empty
  // text.
  std::string read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Must stay above files, whose constructor takes it: members are built in the order they are
  // declared.
  platform::FakeClock clock;
  line::TrackedFiles files;
  std::filesystem::path dir;
};

TEST_F(RecordsTest, LogLinesCarryTheUserNumberAndCrLf) {
  LogSettings settings;
  settings.logfile = (dir / "log.txt").string();
  int user = 0;
  // The user number is asked for as lines are logged, so the change to 42 shows in the second
  // line. Number 0 gives four blanks, and 42 is padded to the same width.
  ActivityLog log(files, settings, [&] { return user; });
  log.printtolog("start %d\n", {1});
  user = 42;
  log.printtolog("logoff %-5.5s|\n", {"Somebodyelse"});
  log.flushlog();
  EXPECT_EQ(read("log.txt"), "    start 1\r\n42  logoff Someb|\r\n");
}

TEST_F(RecordsTest, LogIsDeletedOncePastTheLimitAndNeverWithLimitZero) {
  LogSettings settings;
  settings.logfile = (dir / "log.txt").string();
  settings.logsizemax = 8100;
  ActivityLog log(files, settings, [] { return 1; });
  // A line takes 66 bytes: 4 for the user number, 60 of text and 2 for CR LF. One line stays under
  // the 100 bytes allowed here, two make 132 and the file goes.
  log.logtext(std::string(60, 'x') + "\n");
  log.flushlog();
  EXPECT_TRUE(std::filesystem::exists(dir / "log.txt"));
  log.logtext(std::string(60, 'y') + "\n");
  log.flushlog();  // 2 x 66 bytes > 8100 - 8000
  EXPECT_FALSE(std::filesystem::exists(dir / "log.txt"));

  // The log sees changes to settings after it was built, so the limit can be lifted in place. The
  // 200 lines then start a new file.
  settings.logsizemax = 0;
  for (int i = 0; i < 200; ++i) log.logtext(std::string(60, 'z') + "\n");
  log.flushlog();
  EXPECT_EQ(std::filesystem::file_size(dir / "log.txt"), 200u * 66u);
}

TEST_F(RecordsTest, LogBufferFlushesItselfPastSevenThousandBytes) {
  LogSettings settings;
  settings.logfile = (dir / "log.txt").string();
  ActivityLog log(files, settings, [] { return 0; });
  // 80 lines of 101 bytes make 8080, past the 7000 mark, so the file must exist although flushlog
  // was not called.
  for (int i = 0; i < 80; ++i) log.logtext(std::string(95, 'a') + "\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "log.txt"));
  EXPECT_LE(log.pending().size(), ActivityLog::kBufferSize);
}

// A disk that refuses the log (/dev/full answers every write with "no space"):
// the lines stay, the local screen is told once, and they all arrive later.
TEST_F(RecordsTest, LogLinesARefusedWriteCannotTakeStayAndArriveLater) {
  LogSettings settings;
  settings.logfile = "/dev/full";
  std::vector<std::string> notices;
  ActivityLog log(
      files, settings, [] { return 3; },
      [&](std::string_view text) { notices.emplace_back(text); });
  for (int i = 0; i < 200; ++i) log.printtolog("line %d\n", {i});  // past the buffer's size
  log.flushlog();
  log.flushlog();
  // Several failed writes give one notice, so a full disk does not flood the local screen.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("could not be written"), std::string::npos);

  // Pointing the log at a real file stands for the disk having space again. The waiting lines must
  // come out first and in order, with the new one behind them.
  settings.logfile = (dir / "log.txt").string();
  log.printtolog("after %s\n", {"space came back"});
  log.flushlog();
  const std::string text = read("log.txt");
  EXPECT_EQ(text.find("3   line 0\r\n3   line 1\r\n"), 0u);
  EXPECT_NE(text.find("3   line 199\r\n3   after space came back\r\n"), std::string::npos);
  // The second notice comes once writing works again.
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_TRUE(log.pending().empty());
}

TEST_F(RecordsTest, LogKeepsTheNewestLinesAndCountsTheLostOnes) {
  LogSettings settings;
  settings.logfile = "/dev/full";
  ActivityLog log(files, settings, [] { return 0; });
  const std::string line(99, 'k');
  for (int i = 0; i < 1000; ++i) log.logtext(line + "\n");  // 100 000 bytes
  // Waiting lines may not grow without bound. Past the limit some are given up, and a line in the
  // log later tells how many.
  EXPECT_LE(log.pending().size(), ActivityLog::kKeptLimit);
  settings.logfile = (dir / "log.txt").string();
  log.flushlog();
  const std::string text = read("log.txt");
  EXPECT_EQ(text.find("    "), 0u);
  EXPECT_NE(text.find(" log lines were lost while the log could not be written\r\n"),
            std::string::npos);
}

TEST_F(RecordsTest, LogShowsControlBytesEscaped) {
  LogSettings settings;
  settings.logfile = (dir / "log.txt").string();
  ActivityLog log(files, settings, [] { return 0; });
  // The line feed inside the name is written as \x0A, so a caller cannot start a log line of his
  // own. The one closing the format still ends the line.
  log.printtolog("logon  %s, x\n", {"Eve\x1b[2J\nforged line"});
  log.logtext("bell\x07\n");
  log.flushlog();
  EXPECT_EQ(read("log.txt"), "    logon  Eve\\x1B[2J\\x0Aforged line, x\r\n    bell\\x07\r\n");
}

TEST_F(RecordsTest, CalltimeRecordsMidnightAsOneMinutePast) {
  // Midnight is written as 0 1 instead of 0 0, while 23:59 on the next call stays as it is. The
  // seconds are left out.
  appendcalltime(files, dir.string(), platform::LocalTime{2026, 12, 20, 0, 0, 5, 0});
  appendcalltime(files, dir.string(), platform::LocalTime{2026, 12, 21, 23, 59, 0, 1});
  EXPECT_EQ(read("calltime.txt"), "0 1 0\r\n23 59 1\r\n");
}

TEST_F(RecordsTest, CallersKeepsItsLengthAndIsNeverCreated) {
  CallerLine call{UserNumber{7}, "Ann Example", "Dec 20  9:05pm", false, 0};
  // Without a callers file nothing is written, so a board opts in by creating one.
  updatecallers(files, dir.string(), call);
  EXPECT_FALSE(std::filesystem::exists(dir / "callers.txt"));

  // Five lines go in and five come out: the oldest, 1, drops off the top as the new call is added
  // at the end.
  std::ofstream(dir / "callers.txt", std::ios::binary) << "1\r\n2\r\n3\r\n4\r\n5\r\n";
  updatecallers(files, dir.string(), call);
  EXPECT_EQ(read("callers.txt"),
            "2\r\n3\r\n4\r\n5\r\n7   Ann Example            Dec 20  9:05pm\r\n");

  // With nodes set the line also names the port, and the file still keeps its five lines.
  call.nodes = true;
  call.comport = 2;
  updatecallers(files, dir.string(), call);
  const std::string text = read("callers.txt");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
  EXPECT_NE(text.find("Dec 20  9:05pm  COM2\r\n"), std::string::npos);
}

}  // namespace
}  // namespace board
