/*
 * Opens real files in a temporary directory through the table that waits for held files and
 * records open ones. A fake clock moves on when the waiting code sleeps, so a wait of seconds
 * takes no real time and its length can be checked. The hooks gather notices and reports in lists
 * for the tests to compare. Another node is played by a second open that denies sharing; the last
 * test forks a real process and uses the system clock instead.
 */
#include "line/trackedfiles.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dosfile.h"
#include "platform/dospath.h"

namespace {

using line::TrackedFiles;
using line::TrackedStream;

// A fake clock that runs one action once the time reaches a given point, as
// another node letting go of a file while this one waits.
class ScriptedClock : public platform::FakeClock {
 public:
  // The time moves on first, so the action runs at the end of the sleep that reaches at_ms, before
  // the waiting code tries again. The exchange empties action before calling it, so later sleeps
  // do not run it twice.
  void sleep(std::int64_t ms) override {
    FakeClock::sleep(ms);
    if (action && now_ms >= at_ms) std::exchange(action, nullptr)();
  }
  std::int64_t at_ms = 0;
  std::function<void()> action;
};

class TrackedFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/qar-tracked-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The flags are read at each call, so a test can change breakflag in the middle of a wait. The
  // texts are copied into the lists because a view may not outlast the call.
  TrackedFiles::Hooks hooks() {
    return TrackedFiles::Hooks{
        .shownotice = [this](std::string_view text) { notices.emplace_back(text); },
        .report = [this](std::string_view text) { reports.emplace_back(text); },
        .breakflag = [this] { return breakflag; },
        .systemnew = [this] { return systemnew; },
    };
  }

  // Gives the backslash form that the opening code takes and that the notices show; write and read
  // reach the same file with a slash.
  std::string path(const std::string& name) const { return dir_ + "\\" + name; }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Another node holding the file with deny-all sharing.
  platform::UniqueFile hold(const std::string& name) const {
    // Mode r+b does not create a file, so the test must write it first. The hold lasts until the
    // returned handle is reset or destroyed.
    return std::move(platform::sharedopen(path(name), "r+b", platform::ShareMode::DenyAll).stream);
  }

  std::string dir_;
  ScriptedClock clock;
  std::vector<std::string> notices;
  std::vector<std::string> reports;
  bool breakflag = false;
  bool systemnew = false;
};

TEST(TrackedFilesBudget, ByFileNameAndMode) {
  struct Case {
    const char* path;
    const char* mode;
    std::int64_t ms;
  };
  // Folder, drive and letter case do not count: "SYS/UserLog.Dat" gets 9000 ms like the plain name
  // would. The mode can change the wait, as LOG.TXT has 3000 for appending but 1000 for reading. A
  // listed name used as a folder earns nothing, so "USERLOG.DAT\X" gets 0.
  const Case cases[] = {
      {"C:\\BBS\\MSGLIST.DAT", "r+b", 15000},
      {"msglist.dat", "rb", 8000},
      {"SYS/UserLog.Dat", "rb", 9000},
      {"D:ROOMS.TXT", "w", 9000},
      {"BBSINFO.TXT", "r", 9000},
      {"SYSINFO.TXT", "a", 4000},
      {"SUBADS.TXT", "rb", 4000},
      {"POLL.DAT", "W", 500},
      {"BORDERS.TXT", "r", 500},
      {"FILES.TXT", "A", 3000},
      {"files.txt", "r", 250},
      {"LOG.TXT", "at", 3000},
      {"LOG.TXT", "rt", 1000},
      {"PHONE.TXT", "w", 2000},
      {"PHONE.TXT", "r", 1000},
      {"CALLERS.TXT", "a", 1000},
      {"CALLTIME.TXT", "r", 100},
      {"NODE\\TO003.MSG", "rb", 3000},
      {"node/talk2.txt", "w", 3000},
      {"TODAY.TXT", "r", 3000},
      {"USERLOG.BAK", "r+b", 0},
      {"USERLOG.DAT\\X", "r", 0},
      {"DIR\\", "r", 0},
      {"", "", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrackedFiles::budget(c.path, c.mode), c.ms) << c.path << " " << c.mode;
}

TEST_F(TrackedFilesTest, MissingFileFailsAtOnce) {
  TrackedFiles files(clock, hooks());
  // TO names have 3000 ms to wait, so a clock still at 0 shows that the wait is for held files and
  // not for missing ones.
  EXPECT_EQ(files.trackedopen(path("TO001.MSG"), "rb"), nullptr);
  EXPECT_EQ(clock.now_ms, 0);
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(files.open().empty());
}

TEST_F(TrackedFilesTest, HeldFileIsRetriedForItsBudgetAndMarked) {
  write("USERLOG.DAT", "u");
  platform::UniqueFile other = hold("USERLOG.DAT");
  ASSERT_NE(other, nullptr);
  // With systemnew set the wait shrinks to a tenth, 900 ms instead of 9000. Both rounds share the
  // clock and the notices, so each starts by resetting them.
  for (bool isnew : {false, true}) {
    systemnew = isnew;
    clock.now_ms = 0;
    notices.clear();
    TrackedFiles files(clock, hooks());
    EXPECT_EQ(files.trackedopen(path("USERLOG.DAT"), "rb"), nullptr);
    const std::int64_t budget = isnew ? 900 : 9000;
    // Time passes in whole sleeps, so the last one may run past the budget; up to 10 ms is
    // accepted.
    EXPECT_GE(clock.now_ms, budget);
    EXPECT_LE(clock.now_ms, budget + 10);
    const std::string shown = path("USERLOG.DAT");
    // The name stands in angle brackets during the wait, and between the bytes 0x10 and 0x11 once
    // the wait has failed.
    EXPECT_EQ(notices, (std::vector<std::string>{"<" + shown + ">", "\x10" + shown + "\x11"}));
  }
  other.reset();
}

TEST_F(TrackedFilesTest, NoticeIsBlankedWhenTheWaitSucceeds) {
  write("ROOMS.TXT", "r");
  platform::UniqueFile other = hold("ROOMS.TXT");
  ASSERT_NE(other, nullptr);
  clock.at_ms = 250;
  // This runs inside trackedopen, from its sleep, and closes the test's own handle through the
  // reference.
  clock.action = [&other] { other.reset(); };
  TrackedFiles files(clock, hooks());
  TrackedStream stream = files.trackedopen(path("ROOMS.TXT"), "w");
  ASSERT_NE(stream, nullptr);
  // The first try after the release succeeds, so the clock stands at 250 out of the 9000 ms
  // allowed.
  EXPECT_EQ(clock.now_ms, 250);
  EXPECT_EQ(notices, (std::vector<std::string>{"<" + path("ROOMS.TXT") + ">", ""}));
  EXPECT_TRUE(stream.close());
}

TEST_F(TrackedFilesTest, LongPathShowsItsLast70Characters) {
  // The two folder names and the backslash make 81 characters, so the long path exceeds 70
  // whatever the temporary directory is called.
  const std::string deep = std::string(40, 'd') + "\\" + std::string(40, 'e');
  std::filesystem::create_directories(dir_ + "/" + std::string(40, 'd') + "/" +
                                      std::string(40, 'e'));
  struct Case {
    std::string path;
    std::string shown;
  };
  const std::string longpath = path(deep + "\\HELD.DAT");
  const std::string shortpath = path("HELD.DAT");
  ASSERT_GT(longpath.size(), 70u);
  ASSERT_LE(shortpath.size(), 70u);
  const Case cases[] = {
      {longpath, "<..." + longpath.substr(longpath.size() - 70) + ">"},
      {shortpath, "<" + shortpath + ">"},
  };
  for (const Case& c : cases) {
    std::ofstream(platform::hostpath(c.path)) << "h";
    // This hold lets others read and denies only writing, which is enough to refuse the append
    // below.
    platform::OpenResult other = platform::sharedopen(c.path, "rb", platform::ShareMode::DenyWrite);
    ASSERT_NE(other.stream, nullptr);
    notices.clear();
    TrackedFiles files(clock, hooks());
    EXPECT_EQ(files.trackedopen(c.path, "a"), nullptr);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0], c.shown);
    // Dropping the first and last character removes the angle brackets, so both notices must show
    // the same shortened path.
    EXPECT_EQ(notices[1], "\x10" + c.shown.substr(1, c.shown.size() - 2) + "\x11");
    other.stream.reset();
  }
}

TEST_F(TrackedFilesTest, BreakFlagStopsTheRetries) {
  write("MSGLIST.DAT", "m");
  platform::UniqueFile other = hold("MSGLIST.DAT");
  ASSERT_NE(other, nullptr);
  clock.at_ms = 100;
  clock.action = [this] { breakflag = true; };
  TrackedFiles files(clock, hooks());
  EXPECT_EQ(files.trackedopen(path("MSGLIST.DAT"), "r+b"), nullptr);
  // The flag is seen right after the sleep that sets it, which ends the wait at 100 ms out of the
  // 15000 for this file.
  EXPECT_EQ(clock.now_ms, 100);
  EXPECT_EQ(notices.back(), "\x10" + path("MSGLIST.DAT") + "\x11");
  other.reset();
}

TEST_F(TrackedFilesTest, SeventhOpenClosesTheOldestAndItsWritesGoNowhere) {
  TrackedFiles files(clock, hooks());
  std::vector<TrackedStream> streams;
  for (int i = 1; i <= 7; ++i) {
    // The table records six streams, so the seventh open pushes out F1.TXT.
    streams.push_back(files.trackedopen(path("F" + std::to_string(i) + ".TXT"), "w"));
    ASSERT_NE(streams.back(), nullptr);
    if (i == 1) std::fputs("early", streams.back());
  }
  std::FILE* oldest = streams.front();
  EXPECT_EQ(read("F1.TXT"), "early");  // what was written before it was closed is kept
  std::vector<std::FILE*> newer;
  for (std::size_t i = 1; i < streams.size(); ++i) newer.push_back(streams[i]);
  // The recorded streams are listed in the order they were opened, with the evicted one gone.
  EXPECT_EQ(files.open(), newer);
  EXPECT_TRUE(streams.front().evicted());
  EXPECT_FALSE(streams.back().evicted());
  EXPECT_TRUE(files.leakflag());

  // Its lock went with it, and nothing written through it reaches a file.
  TrackedStream again = files.trackedopen(path("F1.TXT"), "r+b");
  // Six streams were recorded before this open, so it pushed out F2.TXT in its turn.
  ASSERT_NE(again, nullptr);
  std::fputs("stale", oldest);
  // The evicted pointer can still be written to without harm to the program: fputs may only fill
  // the buffer, and the flush is where the failure shows.
  EXPECT_EQ(std::fflush(oldest), EOF);
  // Mode r+b keeps the old content, and "fresh" is as long as "early", so it covers all five
  // letters.
  std::fputs("fresh", again);
  EXPECT_TRUE(again.close());
  EXPECT_EQ(read("F1.TXT"), "fresh");  // "stale" never arrived

  streams.front().close();
  // Both reports come from closing the evicted handle. Eviction by itself reports nothing, as the
  // next test shows.
  EXPECT_EQ(reports, (std::vector<std::string>{"ERROR: Invalid file handle being closed\n",
                                               "ERROR: Possible file handle leak\n"}));
  EXPECT_TRUE(files.closeall());
  EXPECT_TRUE(files.open().empty());
}

TEST_F(TrackedFilesTest, EvictedStreamsAreClosedByCloseAll) {
  TrackedFiles files(clock, hooks());
  std::vector<TrackedStream> streams;
  for (int i = 1; i <= 8; ++i) {
    streams.push_back(files.trackedopen(path("G" + std::to_string(i) + ".TXT"), "w"));
    ASSERT_NE(streams.back(), nullptr);
  }
  EXPECT_EQ(files.open().size(), TrackedFiles::kMaxRecorded);
  EXPECT_TRUE(files.closeall());
  // Two of the eight streams were evicted and are no longer recorded, yet closeall has to empty
  // their handles as well.
  for (const TrackedStream& stream : streams) EXPECT_EQ(stream.get(), nullptr);
  // Destroying a handle that still held an evicted stream would add reports, so the list is
  // checked after this.
  streams.clear();
  EXPECT_TRUE(reports.empty());
}

// A handle closes its stream once, whoever holds it last; one that holds
// nothing (moved from, closed, a failed open) closes nothing and reports nothing.
TEST_F(TrackedFilesTest, AStreamIsClosedOnceByItsLastHolder) {
  write("CALLERS.TXT", "c");
  TrackedFiles files(clock, hooks());
  TrackedStream kept;
  {
    TrackedStream opened = files.trackedopen(path("CALLERS.TXT"), "r");
    ASSERT_NE(opened, nullptr);
    // The assignment hands the stream over, so the end of the block closes nothing.
    kept = std::move(opened);
    EXPECT_EQ(opened.get(), nullptr);
  }
  EXPECT_EQ(files.open(), std::vector<std::FILE*>{kept.get()});
  {
    TrackedStream second = files.trackedopen(path("CALLERS.TXT"), "r");
    ASSERT_NE(second, nullptr);
  }
  // The destructor of second closed its own stream and took it off the list, leaving the other
  // stream on the same file alone.
  EXPECT_EQ(files.open(), std::vector<std::FILE*>{kept.get()});
  EXPECT_TRUE(kept.close());
  EXPECT_TRUE(files.open().empty());
  EXPECT_FALSE(kept.close());
  EXPECT_FALSE(TrackedStream().close());
  EXPECT_FALSE(files.trackedopen(path("NONE.TXT"), "r").close());
  EXPECT_TRUE(reports.empty());
}

// The exit handler's close leaves the handles empty, and a handle that
// outlives its table still closes its stream.
TEST_F(TrackedFilesTest, HandlesOutliveCloseAllAndTheTable) {
  write("PHONE.TXT", "p");
  // Declared outside the block so that it is destroyed after the table.
  TrackedStream outliving;
  {
    TrackedFiles files(clock, hooks());
    TrackedStream closedbyexit = files.trackedopen(path("PHONE.TXT"), "r");
    ASSERT_NE(closedbyexit, nullptr);
    EXPECT_TRUE(files.closeall());
    EXPECT_EQ(closedbyexit.get(), nullptr);
    // The table stays usable after closeall and records new streams.
    outliving = files.trackedopen(path("PHONE.TXT"), "r");
    ASSERT_NE(outliving, nullptr);
  }
  EXPECT_TRUE(outliving.close());
  EXPECT_TRUE(reports.empty());
}

TEST_F(TrackedFilesTest, FileExistsNeitherWaitsNorKeepsTheFileOpen) {
  write("BBSINFO.TXT", "b");
  // The file on disk has a name in capitals, so this also checks that letter case is ignored.
  EXPECT_EQ(TrackedFiles::fileexists(path("bbsinfo.txt")), 0);
  EXPECT_EQ(TrackedFiles::fileexists(path("NONE.TXT")), -1);
  platform::UniqueFile exclusive = hold("BBSINFO.TXT");
  ASSERT_NE(exclusive, nullptr);
  // A file held with deny-all sharing gives the same answer as a missing one.
  EXPECT_EQ(TrackedFiles::fileexists(path("BBSINFO.TXT")), -1);
  exclusive.reset();
}

TEST_F(TrackedFilesTest, SecondProcessWaitsUntilTheFirstLetsGo) {
  write("USERLOG.DAT", "u");
  // The child writes to this pipe once it has tried to open the file, so the parent cannot get
  // there first.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, so it does not run TearDown, which would delete the directory
  // the parent still uses.
  if (child == 0) {
    ::close(ready[0]);
    TrackedFiles holder(platform::systemclock(), TrackedFiles::Hooks{});
    TrackedStream held = holder.trackedopen(path("USERLOG.DAT"), "r+b");
    const char byte = held ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
    platform::systemclock().sleep(300);
    holder.closeall();
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  // Blocks until the child reports. The parent has closed its write end, so a child that dies
  // early gives a count of 0 here and not an endless wait.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(byte, 'y');

  systemnew = true;  // 900 ms instead of 9000
  TrackedFiles files(platform::systemclock(), hooks());
  const auto start = std::chrono::steady_clock::now();
  TrackedStream stream = files.trackedopen(path("USERLOG.DAT"), "r+b");
  const auto waited = std::chrono::steady_clock::now() - start;
  // The child is collected before the checks, so a failed assertion does not leave it behind.
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_NE(stream, nullptr);
  // The child holds the file for 300 ms after its report; the lower bound of 200 leaves room for a
  // parent that starts its clock late.
  EXPECT_GE(waited, std::chrono::milliseconds(200));
  EXPECT_EQ(notices, (std::vector<std::string>{"<" + path("USERLOG.DAT") + ">", ""}));
  EXPECT_TRUE(files.closeall());
}

}  // namespace
