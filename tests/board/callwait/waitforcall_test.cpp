/*
 * A scripted modem and a fake clock drive waitforcall through whole sessions: replies, key presses
 * and line signals are scheduled in milliseconds, then one call runs until someone is online or
 * logs on locally. Everything must be scheduled before that call, since it does not return in
 * between. Afterwards the tests read the commands the modem received with their times, the state
 * of terminal and port, and the screen. Waits of twenty minutes cost no real time, because only
 * the fake clock moves.
 */
#include "board/callwait/waitforcall.h"

#include "callwaitfixture.h"

namespace board::testing {
namespace {

using WaitForCallTest = CallWaitTest;

// The speed recorded for the caller and the speed the port ends up at are separate values, as a
// locked or error-correcting modem talks to the board faster than to the caller.
struct ConnectCase {
  const char* name;
  const char* reply;
  int lockbaudrate;
  std::int64_t connectspeed;
  std::int64_t portspeed;
  const char* shown;
};

class ConnectTest : public CallWaitTest, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(ConnectTest, TheReplyGivesTheSpeed) {
  const ConnectCase& c = GetParam();
  ctx.config.lockbaudrate = static_cast<std::int16_t>(c.lockbaudrate);
  clock.at(5000, std::string("\r\n") + c.reply + "\r\n");
  waitforcall(ctx);
  EXPECT_TRUE(ctx.term.remoteonline());
  EXPECT_FALSE(ctx.term.locallogon());
  EXPECT_EQ(ctx.logon.connectspeed, c.connectspeed);
  EXPECT_EQ(peer->speed(), c.portspeed);
  EXPECT_NE(screentext().find(c.shown), std::string::npos) << screentext();
  // The context owns the port and the terminal only points at it, so both must name the same
  // object.
  EXPECT_EQ(ctx.term.port(), ctx.port.get());
  EXPECT_EQ(openedcom, 1);
}

// A plain 2400 sets the port to 2400, but with the rate locked the port stays at 19200 and only
// the recorded speed is 2400. The /ARQ suffix puts the port at 19200 even without the lock, while
// 14400 is recorded. The numeric code 10 means 2400, a bare CONNECT means 300, and case does not
// matter.
INSTANTIATE_TEST_SUITE_P(
    Replies, ConnectTest,
    ::testing::Values(
        ConnectCase{"Verbal", "CONNECT 2400", 0, 2400, 2400, "connect at 2400 baud"},
        ConnectCase{"VerbalLocked", "CONNECT 2400", 1, 2400, 19200, "connect at 2400 baud"},
        ConnectCase{"ErrorCorrected", "CONNECT 14400/ARQ", 0, 14400, 19200,
                    "connect at 14400 baud"},
        ConnectCase{"Numeric", "10", 0, 2400, 2400, "2400 baud"},
        ConnectCase{"ConnectAlone", "CONNECT", 0, 300, 300, "300 baud"},
        ConnectCase{"LowerCase", "connect 9600", 0, 9600, 9600, "connect at 9600 baud"}),
    [](const ::testing::TestParamInfo<ConnectCase>& param) { return param.param.name; });

TEST_F(WaitForCallTest, InitialisesTheModemInOrder) {
  clock.at(5000, "\r\nCONNECT 2400\r\n");
  waitforcall(ctx);
  std::vector<std::string> lines;
  for (const SentCommand& c : clock.commands) lines.push_back(c.line);
  // Stops the test before the four lookups below could read past the end.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "");  // the CR that wakes the modem
  EXPECT_EQ(lines[1], "ATZ");
  EXPECT_EQ(lines[2], "AT&C1&D2");
  EXPECT_EQ(lines[3], "ATS2=1");
  EXPECT_TRUE(peer->dtr());
}

TEST_F(WaitForCallTest, NoIsTakenAsNoCarrier) {
  clock.at(5000, "\r\nNO\r\n");
  // The first reply must not end the wait; the call gets through only with this second one.
  clock.at(8000, "\r\nCONNECT 2400\r\n");
  waitforcall(ctx);
  EXPECT_NE(screentext().find("no carrier"), std::string::npos) << screentext();
}

// The times at which the first init string went out.
std::vector<std::int64_t> inittimes(const ScriptedModemClock& modem) {
  // Each init cycle sends ATZ once, so the entries count the cycles, the one at the start
  // included.
  std::vector<std::int64_t> times;
  for (const SentCommand& c : modem.commands)
    if (c.line == "ATZ") times.push_back(c.atms);
  return times;
}

TEST_F(WaitForCallTest, ReinitialisesAfterOneMinuteThreeTimesThenTwenty) {
  // Three gaps of one minute and one of twenty put the fifth init near 1380 s. Connecting at 1500
  // s lets that one happen and comes well before a sixth, which would be due twenty minutes later.
  clock.at(1500000, "\r\nCONNECT 2400\r\n");
  waitforcall(ctx);
  const std::vector<std::int64_t> times = inittimes(clock);
  ASSERT_EQ(times.size(), 5u);
  const std::int64_t expected[] = {60000, 60000, 60000, 1200000};
  for (std::size_t i = 0; i + 1 < times.size(); ++i)
    EXPECT_NEAR(times[i + 1] - times[i], expected[i], 3000) << "cycle " << i;
}

// Each re-init writes its lines from the same row; a longer line the modem
// gave the cycle before must not show through the shorter ones over it.
TEST_F(WaitForCallTest, AReinitDoesNotPrintOverTheLastCyclesLines) {
  int cycle = 0;
  clock.answer = [&cycle](const std::string& line) -> std::string {
    if (line == "ATZ") ++cycle;
    // The bare CR that wakes the modem gets no reply.
    if (line.rfind("AT", 0) != 0) return "";
    // The first cycle gets one long line and no OK; the others the short OKs.
    if (cycle == 1) return line == "ATZ" ? "\r\nMODEM FIRMWARE 1.23 BUILD 4567 READY\r\n" : "";
    return "\r\nOK\r\n";
  };
  // With inits near 0, 60 and 120 s, a connect at 130 s ends the wait in the third cycle.
  clock.at(130000, "\r\nCONNECT 2400\r\n");
  waitforcall(ctx);
  ASSERT_EQ(cycle, 3);
  for (int r = 0; r < 25; ++r) {
    const std::string text = row(r);
    if (text.find("READY") != std::string::npos) {
      // A row still holding the end of the long line must hold its beginning too. A short OK
      // written over it without clearing the rest would leave READY behind a different start.
      EXPECT_EQ(text.rfind("MODEM FIRMWARE", 0), 0U) << screentext();
    }
  }
}

TEST_F(WaitForCallTest, TwoRingsCloseTogetherWithoutAnswerReinitialiseAtOnce) {
  clock.at(10000, "\r\nRING\r\n");
  clock.at(16000, "\r\nRING\r\n");
  // The connect comes before the regular one-minute init is due, so the second ATZ can only come
  // from the two rings six seconds apart.
  clock.at(30000, "\r\nCONNECT 2400\r\n");
  waitforcall(ctx);
  const std::vector<std::int64_t> times = inittimes(clock);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_GE(times[1], 16000);
  EXPECT_LT(times[1], 17000);
}

TEST_F(WaitForCallTest, RingsFarApartOnlyHoldOffTheReinit) {
  clock.at(50000, "\r\nRING\r\n");
  clock.at(70000, "\r\nRING\r\n");
  // The connect falls between the postponed init at 115 s and the next one a minute later, which
  // keeps the count at two.
  clock.at(130000, "\r\nCONNECT 2400\r\n");
  waitforcall(ctx);
  // Each ring keeps the reinit at least 45 s away: from 60 s to 95 s, then to 115 s.
  const std::vector<std::int64_t> times = inittimes(clock);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[1], 115000, 2000);
}

TEST_F(WaitForCallTest, AnswerOnRingSendsTheAnswerCommand) {
  ctx.config.answeronring = 1;
  clock.answer = [](const std::string& line) -> std::string {
    // No connect is scheduled, so the call can come through only if ATA is really sent.
    if (line == "ATA") return "\r\nCONNECT 2400\r\n";
    return line.rfind("AT", 0) == 0 ? "\r\nOK\r\n" : "";
  };
  clock.at(10000, "\r\nRING\r\n");
  waitforcall(ctx);
  EXPECT_TRUE(sentcommand("ATA"));
  EXPECT_TRUE(ctx.term.remoteonline());
  EXPECT_NE(screentext().find("ring"), std::string::npos);
}

// The bounds are for the clock's reading when waitforcall returns, counted from the start and not
// from the CONNECT at 5000. Cases that leave out the last two fields get a 20 s delay and a real
// modem.
struct DelayCase {
  const char* name;
  bool enter;
  std::int64_t minms, maxms;
  std::int64_t delay = 20000;
  bool builtin = false;
};

class ConnectDelayTest : public CallWaitTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(ConnectDelayTest, EnterFromTheCallerShortensTheWait) {
  const DelayCase& c = GetParam();
  ctx.config.modemdelayafterconnect = c.delay;
  clock.builtin = c.builtin;
  clock.at(5000, "\r\nCONNECT 2400\r\n");
  // Without Enter the wait ends at 5000 + 20000 = 25000 ms; an Enter at 7000 ends it there.
  if (c.enter) clock.at(7000, "\r");
  waitforcall(ctx);
  EXPECT_GE(clock.millis(), c.minms);
  EXPECT_LE(clock.millis(), c.maxms);
  EXPECT_EQ(ctx.term.linecount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Waits, ConnectDelayTest,
                         ::testing::Values(DelayCase{"FullDelay", false, 25000, 25200},
                                           DelayCase{"Enter", true, 7000, 7100},
                                           // A modem's carrier settles for half a second.
                                           DelayCase{"NoDelay", false, 5500, 5600, 0},
                                           // The telnet line's needs no settling.
                                           DelayCase{"TelnetNoDelay", false, 5000, 5050, 0, true}),
                         [](const ::testing::TestParamInfo<DelayCase>& param) {
                           return param.param.name;
                         });

TEST_F(WaitForCallTest, F8LogsOnLocallyAndTellsTheModemNotToAnswer) {
  clock.at(3000, "");
  pushscan(platform::scan::F8);
  waitforcall(ctx);
  EXPECT_TRUE(ctx.term.locallogon());
  EXPECT_FALSE(ctx.term.remoteonline());
  // A local logon gives up the line: the com port number goes to 0 and the port object is
  // released. ATS0=0 switches off auto-answer, so the modem does not pick up while the sysop is
  // on.
  EXPECT_EQ(ctx.config.comport, 0);
  EXPECT_EQ(ctx.port, nullptr);
  EXPECT_TRUE(sentcommand("ATS0=0"));
}

TEST_F(WaitForCallTest, LocalStartNeedsNoPort) {
  ctx.options.local = true;
  waitforcall(ctx);
  EXPECT_TRUE(ctx.term.locallogon());
  EXPECT_EQ(opens, 0);
}

TEST_F(WaitForCallTest, DoorwayModeIsOnlineAtOnce) {
  ctx.options.doorway = true;
  waitforcall(ctx);
  EXPECT_TRUE(ctx.term.remoteonline());
  // Whoever started the board has already made the connection, so the modem must get no init
  // strings.
  EXPECT_TRUE(clock.commands.empty());
}

TEST_F(WaitForCallTest, APortThatCannotBeOpenedStillLetsTheSysopLogOn) {
  // A null port must not stop the wait from watching the keyboard.
  ctx.portopener = [](int) { return std::unique_ptr<platform::Port>(); };
  pushscan(platform::scan::F8);
  waitforcall(ctx);
  EXPECT_TRUE(ctx.term.locallogon());
}

TEST_F(WaitForCallTest, RingAndCarrierFieldsFollowTheLine) {
  ctx.config.modemdelayafterconnect = 0;
  std::string ringfield, carrierfield;
  // The fields change while waitforcall is still running, so they are copied by scheduled
  // callbacks half a second after each change. Reading them only at the end would miss the ring.
  clock.atdo(3000, [this] { peer->setring(true); });
  clock.atdo(3500, [&] { ringfield = row(2).substr(57, 6); });
  clock.atdo(4000, [this] {
    peer->setring(false);
    clock.carrier = true;
  });
  clock.atdo(4500, [&] { carrierfield = row(2).substr(62, 16); });
  clock.at(5000, "\r\nCONNECT 2400\r\n");
  waitforcall(ctx);
  EXPECT_EQ(ringfield, " RING ");
  EXPECT_EQ(carrierfield, " carrier detect ");
  // Once the ring signal drops its field must be blank again. The two fields share column 62,
  // which is a blank in both texts.
  EXPECT_EQ(row(2).substr(57, 6), "      ");
}

TEST_F(WaitForCallTest, ALocalLogonBlanksTheKeyHelpLine) {
  ctx.call.keyhelp = " [F8] Logon locally";
  pushscan(platform::scan::F8);
  waitforcall(ctx);
  EXPECT_EQ(row(3), std::string(80, ' '));
}

}  // namespace
}  // namespace board::testing
