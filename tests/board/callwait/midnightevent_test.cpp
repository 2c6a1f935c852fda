#include "board/callwait/midnightevent.h"

#include <unistd.h>

#include "board/callwait/waitforcall.h"
#include "board/system/callwiring.h"
#include "board/systemfiles/sysinfofile.h"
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
  EXPECT_FALSE(midnightevent(ctx));
  EXPECT_EQ(askedday, clock.local().day);
  EXPECT_EQ(ran, "");
}

TEST_F(MidnightEventTest, DoesNotRunWithoutAnEvent) {
  ctx.config.midnightevent.clear();
  taken = true;
  EXPECT_FALSE(midnightevent(ctx));
  EXPECT_EQ(askedday, 0);
  EXPECT_EQ(ran, "");
}

// The event ends the wait for a call the way a call ends, so the run restarts.
TEST_F(MidnightEventTest, RunsTheEventAndStartsAfresh) {
  taken = true;
  waitforcall(ctx);
  EXPECT_EQ(ran, "nightly.bat");
  EXPECT_EQ(ctx.term.callend(), line::CallEnd::Restart);
  EXPECT_FALSE(ctx.term.remoteonline());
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

  waitforcall(ctx);
  EXPECT_EQ(ctx.term.callend(), line::CallEnd::Restart);
  EXPECT_TRUE(std::filesystem::exists(dir.file("ran")));
  EXPECT_EQ(storedday(), 16);

  // Another node that reaches midnight later finds the day taken.
  std::filesystem::remove(dir.file("ran"));
  ctx.system.sysinfo.midnighteventday = 15;
  clock.epoch_base = kMidnight + 60;
  EXPECT_FALSE(midnightevent(ctx));
  EXPECT_FALSE(std::filesystem::exists(dir.file("ran")));
}

}  // namespace
}  // namespace board::testing
