#include "board/callwait/midnightevent.h"

#include <unistd.h>

#include "board/callwait/waitforcall.h"
#include "board/callwiring.h"
#include "board/messages/sysinfofile.h"
#include "callwaitfixture.h"
#include "tests/support/tempdir.h"

namespace board::testing {
namespace {

class MidnightEventTest : public CallWaitTest {
 protected:
  MidnightEventTest() {
    ctx.config.midnightevent = "nightly.bat";
    ctx.call.hooks.takemidnightday = [this](int today) {
      askedday = today;
      return taken;
    };
    ctx.call.hooks.rundoor = [this](std::string_view command) { ran = std::string(command); };
  }

  bool taken = false;
  int askedday = 0;
  std::string ran;
};

TEST_F(MidnightEventTest, DoesNotRunWhenAnotherNodeTookTheDay) {
  midnightevent(ctx);
  EXPECT_EQ(askedday, clock.local().day);
  EXPECT_EQ(ran, "");
}

TEST_F(MidnightEventTest, DoesNotRunWithoutAnEvent) {
  ctx.config.midnightevent.clear();
  taken = true;
  midnightevent(ctx);
  EXPECT_EQ(askedday, 0);
  EXPECT_EQ(ran, "");
}

TEST_F(MidnightEventTest, RunsTheEventAndStartsAfresh) {
  const std::string dir = ::testing::TempDir() + "qar-midnight-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  ctx.config.sysdir = dir;
  ctx.options.oneuser = true;  // the fresh start is an exit here
  taken = true;
  ctx.call.hooks.rundoor = [&dir](std::string_view command) {
    std::ofstream(dir + "/ran") << command;
  };
  EXPECT_EXIT(midnightevent(ctx), ::testing::ExitedWithCode(0), "");
  std::ifstream in(dir + "/ran");
  std::string command;
  std::getline(in, command);
  EXPECT_EQ(command, "nightly.bat");
  std::filesystem::remove_all(dir);
}

// The board as it runs: the hooks its start-up sets, SYSINFO.TXT on disk and
// a clock that reaches midnight while the node waits for a call.
class MidnightOnTheBoard : public CallWaitTest {
 protected:
  static constexpr std::int64_t kMidnight = 1'800'057'600;  // 2027-01-16 00:00 UTC

  MidnightOnTheBoard() {
    ctx.config.sysdir = dir.path().string();
    ctx.system.sysinfo.midnighteventday = 15;  // the event ran earlier today
    testsupport::writefile(dir.file("SYSINFO.TXT"), encodesysinfo(ctx.system.sysinfo));
    const std::string event = dir.file("nightly");
    testsupport::writefile(event, "#!/bin/sh\necho ran >" + dir.file("ran") + "\n");
    std::filesystem::permissions(event, std::filesystem::perms::owner_all);
    ctx.config.midnightevent = event;
    ctx.options.oneuser = true;  // the fresh start after the event is an exit here
    ::unsetenv("COMSPEC");
    clock.epoch_base = kMidnight - 30;
    wirecall(ctx);
  }

  int storedday() {
    SysInfo stored;
    decodesysinfo(testsupport::readfile(dir.file("SYSINFO.TXT")), stored);
    return stored.midnighteventday;
  }

  testsupport::TempDir dir;
};

TEST_F(MidnightOnTheBoard, RunsOnceWhenTheDayTurns) {
  midnightevent(ctx);  // 23:59:30: the day's event is done
  EXPECT_FALSE(std::filesystem::exists(dir.file("ran")));

  EXPECT_EXIT(waitforcall(ctx), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(std::filesystem::exists(dir.file("ran")));
  EXPECT_EQ(storedday(), 16);

  // Another node that reaches midnight later finds the day taken.
  std::filesystem::remove(dir.file("ran"));
  clock.epoch_base = kMidnight + 60;
  midnightevent(ctx);
  EXPECT_FALSE(std::filesystem::exists(dir.file("ran")));
}

}  // namespace
}  // namespace board::testing
