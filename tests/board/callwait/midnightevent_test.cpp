#include "board/callwait/midnightevent.h"

#include "board/callwait/waitforcall.h"
#include "callwaitfixture.h"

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
  EXPECT_FALSE(ctx.term.remoteonline);
}

}  // namespace
}  // namespace board::testing
