/*
 * Checks what the board sends and does to the line when it hangs up, passes commands to the modem
 * or waits on it. The scripted modem loses carrier on a DTR drop only if the case says so, which
 * decides how hangupmodem has to go on.
 */
#include "board/callwait/hangupmodem.h"

#include "board/callwait/commands.h"
#include "callwaitfixture.h"

namespace board::testing {
namespace {

struct HangupCase {
  const char* name;
  bool carrier;
  bool modemhangsupondtr;
  const char* sent;  // everything the board sent to the modem
};

class HangupTest : public CallWaitTest, public ::testing::WithParamInterface<HangupCase> {};

// DTR must be left down, and the speed must be the 19200 that the fixture configures.
TEST_P(HangupTest, HangsUpTheWayTheModemNeeds) {
  const HangupCase& c = GetParam();
  callerloggedon();
  clock.carrier = c.carrier;
  clock.hangupondtr = c.modemhangsupondtr;
  hangupmodem(ctx);
  EXPECT_EQ(callersaw(), c.sent);
  EXPECT_FALSE(peer->dtr());
  EXPECT_EQ(peer->speed(), 19200);
}

// With carrier still up after the DTR drop, three 0x01 bytes go out before the command; otherwise
// the command alone is enough. The literal is split because A is a hex digit: "\x01A" would be
// read as the single character 0x1A.
INSTANTIATE_TEST_SUITE_P(
    Modems, HangupTest,
    ::testing::Values(HangupCase{"DropsCarrierWithDtr", true, true, "AT S0=0 H\r"},
                      HangupCase{"KeepsTheLineWithoutDtr", true, false,
                                 "\x01\x01\x01"
                                 "AT S0=0 H\r"},
                      HangupCase{"NoCaller", false, true, "AT S0=0 H\r"}),
    [](const ::testing::TestParamInfo<HangupCase>& param) { return param.param.name; });

// hangupmodem leaves DTR down, so the command itself has to raise it for the next call.
TEST_F(CallWaitTest, HangupCommandRaisesDtrAgain) {
  callerloggedon();
  hangupcommand(ctx, {.command = "h"});
  EXPECT_TRUE(peer->dtr());
}

TEST_F(CallWaitTest, ModemCommandJoinsItsWords) {
  callerloggedon();
  modemcmdcommand(ctx, {.command = "m", .first = "ATS0=1", .second = "M1"});
  EXPECT_TRUE(sentcommand("ATS0=1 M1"));
  EXPECT_GE(clock.millis(), ctx.config.modemdelaybetweeninit);
}

// The ring stops at 10000 ms and the command goes out from 14000 up to 15000, so at least four
// quiet seconds come first. The starting -1 makes a command that was not sent fail the lower
// bound.
TEST_F(CallWaitTest, ModemCommandNotOnRingWaitsForAQuietLine) {
  callerloggedon();
  peer->setring(true);
  clock.atdo(10000, [this] { peer->setring(false); });
  std::int64_t sentat = -1;
  clock.answer = [&](const std::string& command) {
    if (command == "ATH1") sentat = clock.millis();
    return std::string("\r\nOK\r\n");
  };
  modemcmdnotonringcommand(ctx, {.command = "m", .first = "ATH1"});
  EXPECT_GE(sentat, 14000);
  EXPECT_LT(sentat, 15000);
}

// RING arrives one second into a three-second wait, and the wait still runs its full time.
TEST_F(CallWaitTest, WaitSecondsShowsTheModem) {
  callerloggedon();
  clock.at(1000, "RING\r\n");
  waitsecondscommand(ctx, {.command = "w", .first = "3"});
  EXPECT_GE(clock.millis(), 3000);
  EXPECT_NE(screentext().find("RING"), std::string::npos);
}

}  // namespace
}  // namespace board::testing
