// The activity log and the two call-record files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/actlog.h"
#include "board/callrecords.h"

namespace board {
namespace {

class RecordsTest : public ::testing::Test {
 protected:
  RecordsTest()
      : files(clock, line::TrackedFiles::Hooks{[](std::string_view) {}, [](std::string_view) {},
                                               [] { return false; }, [] { return true; }}) {
    // The directory is named after the running test, so tests run side by side do not share files.
    // Leftovers of a broken run are removed before it is made.
    dir = std::filesystem::temp_directory_path() /
          ("qar-records-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~RecordsTest() override { std::filesystem::remove_all(dir); }

  std::string read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // The clock has to stay above files: members are built in this order, and files is given the
  // clock.
  platform::FakeClock clock;
  line::TrackedFiles files;
  std::filesystem::path dir;
};

TEST_F(RecordsTest, LogLinesCarryTheUserNumberAndCrLf) {
  LogSettings settings;
  settings.logfile = (dir / "log.txt").string();
  int user = 0;
  // The user number is asked for when a line is logged, not when it is flushed: the first line
  // keeps four blanks for user 0 although user is 42 by the time of the flush.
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
  // The file may grow to the limit less 8000, here 100 bytes. One line is 4 for the number, 60 of
  // text and 2 for CR LF, so 66 bytes stay and 132 do not.
  settings.logsizemax = 8100;
  ActivityLog log(files, settings, [] { return 1; });
  log.logtext(std::string(60, 'x') + "\n");
  log.flushlog();
  EXPECT_TRUE(std::filesystem::exists(dir / "log.txt"));
  log.logtext(std::string(60, 'y') + "\n");
  log.flushlog();  // 2 x 66 bytes > 8100 - 8000
  EXPECT_FALSE(std::filesystem::exists(dir / "log.txt"));

  // The log reads the settings through the caller's object, so this change takes effect at once
  // and settings must outlive log. All 13200 bytes are then kept.
  settings.logsizemax = 0;
  for (int i = 0; i < 200; ++i) log.logtext(std::string(60, 'z') + "\n");
  log.flushlog();
  EXPECT_EQ(std::filesystem::file_size(dir / "log.txt"), 200u * 66u);
}

TEST_F(RecordsTest, LogBufferFlushesItselfPastSevenThousandBytes) {
  LogSettings settings;
  settings.logfile = (dir / "log.txt").string();
  ActivityLog log(files, settings, [] { return 0; });
  // Each line is 4 + 95 + 2 = 101 bytes, so 80 of them make 8080 and pass the threshold. The file
  // appears without any call to flushlog.
  for (int i = 0; i < 80; ++i) log.logtext(std::string(95, 'a') + "\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "log.txt"));
  EXPECT_LE(log.pending().size(), ActivityLog::kBufferSize);
}

TEST_F(RecordsTest, CalltimeRecordsMidnightAsOneMinutePast) {
  // A line holds the hour, the minute and the last field of the time. Only 0:00 is moved, to
  // minute 1; 23:59 is written as it is.
  appendcalltime(files, dir.string(), platform::LocalTime{2026, 12, 20, 0, 0, 5, 0});
  appendcalltime(files, dir.string(), platform::LocalTime{2026, 12, 21, 23, 59, 0, 1});
  EXPECT_EQ(read("calltime.txt"), "0 1 0\r\n23 59 1\r\n");
}

TEST_F(RecordsTest, CallersKeepsItsLengthAndIsNeverCreated) {
  CallerLine call{7, "Ann Example", "Dec 20  9:05pm", false, 0};
  updatecallers(files, dir.string(), call);
  EXPECT_FALSE(std::filesystem::exists(dir / "callers.txt"));

  // The number of lines already in the file sets its length: the oldest line drops off the top as
  // the new one is added, so five stay five.
  std::ofstream(dir / "callers.txt", std::ios::binary) << "1\r\n2\r\n3\r\n4\r\n5\r\n";
  updatecallers(files, dir.string(), call);
  EXPECT_EQ(read("callers.txt"),
            "2\r\n3\r\n4\r\n5\r\n7   Ann Example            Dec 20  9:05pm\r\n");

  // With nodes set, the line also ends in the caller's port.
  call.nodes = true;
  call.comport = 2;
  updatecallers(files, dir.string(), call);
  const std::string text = read("callers.txt");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
  EXPECT_NE(text.find("Dec 20  9:05pm  COM2\r\n"), std::string::npos);
}

}  // namespace
}  // namespace board
