/*
 * Drives the chat commands of a logged-on caller and the sysop's F2 chat on the fake clock. The
 * fixture prints item n as "[n]", so the caller's bytes tell which answer was given, while the
 * console counts the bells that call the sysop. Keys and modem bytes that end a chat are queued or
 * scheduled before the command runs, because the command returns only when it is over.
 */
#include "board/callwait/commands.h"
#include "board/callwait/sysopkey.h"
#include "callwaitfixture.h"

namespace board::testing {
namespace {

// In milliseconds, the unit of the fake clock.
constexpr std::int64_t kMinute = 60000;

class ChatTest : public CallWaitTest {
 protected:
  ChatTest() { callerloggedon(); }

  // The caller's request; returns what the caller saw.
  std::string request() {
    // callersaw also empties what was collected, so each call returns the output of one request
    // alone.
    chatcommand(ctx, {.command = "c"});
    return callersaw();
  }
};

struct RequestCase {
  const char* name;
  int requests;
  std::int64_t apartms;
  const char* lastanswer;  // the item the last request printed
};

class ChatRequestTest : public ChatTest, public ::testing::WithParamInterface<RequestCase> {};

// The clock moves on after each request. At one minute apart the sixth comes about 5 minutes after
// the first and is refused with 216; at three minutes apart it comes about 15 minutes after and is
// taken. The fifteenth gets 215 even at four minutes apart, so the limit for the call holds apart
// from the one on quick repeats.
TEST_P(ChatRequestTest, RequestsAreCounted) {
  const RequestCase& c = GetParam();
  std::string last;
  for (int i = 0; i < c.requests; ++i) {
    last = request();
    clock.advance(c.apartms);
  }
  EXPECT_NE(last.find(c.lastanswer), std::string::npos) << last;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ChatRequestTest,
    ::testing::Values(RequestCase{"First", 1, 0, "[218][219]"},
                      RequestCase{"FifthWithinMinutes", 5, kMinute, "[218][219]"},
                      RequestCase{"SixthWithinMinutesIsRefused", 6, kMinute, "[216]"},
                      RequestCase{"SixthAfterAPauseIsTaken", 6, 3 * kMinute, "[218][219]"},
                      RequestCase{"FourteenthOfTheCall", 14, 4 * kMinute, "[218][219]"},
                      RequestCase{"FifteenthOfTheCall", 15, 4 * kMinute, "[215]"}),
    [](const ::testing::TestParamInfo<RequestCase>& param) { return param.param.name; });

TEST_F(ChatTest, ARequestMarksTheStatusBarAndCallsTheSysop) {
  request();
  EXPECT_TRUE(ctx.call.chatrequested);
  EXPECT_NE(row(2).find(" / CHAT REQUESTED"), std::string::npos);
  EXPECT_EQ(ctx.console->bellsrung(), 1);
  EXPECT_NE(screentext().find("(sysop: to disable chat, turn on scroll lock)"), std::string::npos);
}

struct CommandCase {
  const char* name;
  const char* chatcommand;
  const char* ran;  // what went to the command interpreter
  int bells;
};

class ChatCommandTest : public ChatTest, public ::testing::WithParamInterface<CommandCase> {};

// Either a program runs or the bell rings, not both: "none" and an empty setting both ring once,
// and "  pager.exe 1" runs without its leading blanks and without a bell.
TEST_P(ChatCommandTest, ChatCommandOrTheSpeakerCallsTheSysop) {
  const CommandCase& c = GetParam();
  ctx.config.chatcommand = c.chatcommand;
  std::string ran;
  ctx.call.hooks.runcommand = [&ran](std::string_view command) { ran = std::string(command); };
  request();
  EXPECT_EQ(ran, c.ran);
  EXPECT_EQ(ctx.console->bellsrung(), c.bells);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ChatCommandTest,
    ::testing::Values(CommandCase{"None", "none", "", 1},
                      CommandCase{"Program", "  pager.exe 1", "pager.exe 1", 0},
                      CommandCase{"Empty", "", "", 1}),
    [](const ::testing::TestParamInfo<CommandCase>& param) { return param.param.name; });

// The request is still recorded for the status bar, but the caller gets only item 217 and no bell
// rings.
TEST_F(ChatTest, ScrollLockMeansTheSysopDoesNotWantToChat) {
  ctx.console->setscrolllock(true);
  EXPECT_EQ(request(), "[217]");
  EXPECT_TRUE(ctx.call.chatrequested);
  EXPECT_EQ(ctx.console->bellsrung(), 0);
}

// The key is due one second in, while the bells are still going, so fewer than the eight rounds
// are heard. Both line ends must still follow the cut.
TEST_F(ChatTest, ChatLoudStopsAtAKey) {
  clock.at(1000, "x");
  chatloudcommand(ctx, {.command = "c"});
  const std::string seen = callersaw();
  EXPECT_EQ(seen.find("[220][221]"), 0u) << seen;
  EXPECT_LT(ctx.console->bellsrung(), 8);
  EXPECT_EQ(seen.substr(seen.size() - 4), "\r\n\r\n");
}

// Item 221 is printed eight times but nine bells ring, so one bell comes without an item.
TEST_F(ChatTest, ChatLoudCallsEightTimesThenLong) {
  chatloudcommand(ctx, {.command = "c"});
  EXPECT_EQ(ctx.console->bellsrung(), 9);
  EXPECT_EQ(callersaw(), "[220][221][221][221][221][221][221][221][221]\r\n\r\n");
}

// Six requests in quick succession use up the ordinary allowance; the loud command must still open
// with item 220.
TEST_F(ChatTest, ChatLoudHasItsOwnCounters) {
  for (int i = 0; i < 6; ++i) request();
  chatloudcommand(ctx, {.command = "c"});
  EXPECT_EQ(callersaw().find("[220]"), 0u);
}

// CR comes back as CR LF. The at sign ends the chat without being echoed, and two line ends
// follow.
TEST_F(ChatTest, DochatEchoesUntilAnAtSign) {
  clock.peer->send("hi\r@");
  ctx.call.chatrequested = true;
  dochatcommand(ctx, {.command = "c"});
  EXPECT_FALSE(ctx.call.chatrequested);
  EXPECT_EQ(callersaw(), "hi\r\n\r\n\r\n");
}

// The first F2 goes straight to sysopkey and opens the chat; the queued one closes it, so both
// keys must be in place before the call. The empty bytes at 1000 ms put nothing on the line but
// make a wait return as ready.
TEST_F(ChatTest, SysopChatRunsUntilF2Again) {
  ctx.call.chatrequested = true;
  clock.peer->send("ok\r");
  clock.at(1000, "");
  ctx.console->pushkey({'y', 0x15});
  ctx.console->pushkey({0, platform::scan::F2});
  EXPECT_EQ(sysopkey(ctx, platform::scan::F2), 0);
  EXPECT_FALSE(ctx.term.callended())
      << static_cast<int>(ctx.term.callend()) << " at " << clock.millis();
  EXPECT_FALSE(ctx.call.chatting);
  EXPECT_FALSE(ctx.call.chatrequested);
  const std::string seen = callersaw();
  EXPECT_EQ(seen.find("\r\n\r\nSysop here.\r\n\r\n"), 0u) << seen;
  EXPECT_NE(seen.find("y"), std::string::npos) << seen;
  EXPECT_NE(seen.find("\r\n\r\nSysop gone.\r\n\r\n"), std::string::npos) << seen;
}

}  // namespace
}  // namespace board::testing
