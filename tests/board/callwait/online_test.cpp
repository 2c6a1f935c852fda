#include "board/callwait/commands.h"
#include "board/callwait/waitforcall.h"
#include "callwaitfixture.h"

namespace board::testing {
namespace {

// After the connect the terminal layer talks to the caller over the same line.
class OnlineTest : public CallWaitTest {
 protected:
  void connect() {
    ctx.config.modemdelayafterconnect = 0;
    clock.at(2000, "\r\nCONNECT 2400\r\n");
    clock.atdo(2000, [this] { clock.carrier = true; });
    waitforcall(ctx);
    ASSERT_TRUE(ctx.term.remoteonline());
    ctx.term.setlinecount(100);
  }
};

TEST_F(OnlineTest, CarrierLossRunsTheLogoffPath) {
  connect();
  clock.atdo(clock.millis() + 5000, [this] { clock.carrier = false; });
  EXPECT_EQ(ctx.term.getkey(), 0);
  EXPECT_EQ(ctx.term.callend(), line::CallEnd::CarrierLost);
}

TEST_F(OnlineTest, AnIdleCallerIsLoggedOff) {
  connect();
  EXPECT_EQ(ctx.term.getkey(), 0);
  EXPECT_EQ(ctx.term.callend(), line::CallEnd::IdleLogoff);
}

TEST_F(OnlineTest, TheCallersKeysArrive) {
  connect();
  clock.at(clock.millis() + 1000, "y");
  EXPECT_EQ(ctx.term.getkey(), 'y');
}

// The board's own hooks: a function key at the console during a call reaches the sysop's keys.
TEST_F(OnlineTest, SysopKeysWorkWhileTheCallerIsAskedSomething) {
  connect();
  callerloggedon();
  ctx.console->pushkey({0, platform::scan::Right});
  clock.at(clock.millis() + 1000, "n");
  EXPECT_EQ(ctx.term.getkey(), 'n');
  EXPECT_EQ(ctx.user.record.credits, 350);
}

// Run by the sysop while nobody is online.
TEST_F(OnlineTest, RejectCallsTellsEachCallerAndHangsUp) {
  ctx.port = std::make_unique<LineView>(*line_port, clock);
  ctx.term.setport(ctx.port.get());
  clock.at(3000, "\r\nRING\r\n");
  clock.at(6000, "\r\nCONNECT 2400\r\n");
  clock.atdo(6000, [this] { clock.carrier = true; });
  rejectcallscommand(ctx, {.command = "r", .first = "20", .second = "Closed", .third = "tonight"});
  const std::string sent = callersaw();
  EXPECT_EQ(sent.find("ATS0=1\r\n"), 0u) << sent;
  const std::size_t told = sent.find("Closed tonight\r\n");
  ASSERT_NE(told, std::string::npos) << sent;
  EXPECT_NE(sent.find("AT S0=0 H\r", told), std::string::npos) << sent;
  EXPECT_NE(sent.find("ATS0=1\r\n", told), std::string::npos) << sent;
  EXPECT_GE(clock.millis(), 20000);
}

}  // namespace
}  // namespace board::testing
