/*
 * Runs a door line against an in-memory caller and a keyboard without a screen, and compares the
 * exact bytes and end reasons. Time is faked: tests set the clock directly, or let the door's own
 * waits move it on, so idle minutes pass at once. The clock also serves as the observer, since it
 * collects what the caller has received before each wait and can run one action there. Most tests
 * build a Door, which connects these parts and starts a ten-minute call.
 */
#include "kaverna/runtime/doorline.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kaverna {
namespace {

constexpr std::int64_t kMinute = 60000;

// A fake clock that notes what the caller received before each wait and can
// act (a key at the local keyboard) when the door blocks.
class WatchingClock : public platform::FakeClock {
 public:
  platform::WaitResult waitreadable(std::span<const int> fds, std::int64_t timeout_ms) override {
    // Taking empties the peer, so text recorded here is no longer there for a test's own take().
    // The chat test clears this pointer for that reason.
    if (peer != nullptr)
      if (std::string got = peer->take(); !got.empty()) received.emplace_back(now_ms, got);
    // The hook is cleared before it runs, so it fires once and may install its successor for the
    // next wait without losing it.
    if (onwait) std::exchange(onwait, nullptr)();
    return FakeClock::waitreadable(fds, timeout_ms);
  }
  platform::MemoryPeer* peer = nullptr;
  std::vector<std::pair<std::int64_t, std::string>> received;
  std::function<void()> onwait;
};

// The line is built from the clock, console and port, so it is declared after them: members are
// built in this order and destroyed in reverse.
struct Door {
  Door() : Door(platform::makememorypair()) {}
  explicit Door(
      std::pair<std::unique_ptr<platform::Port>, std::unique_ptr<platform::MemoryPeer>> pair)
      : port(std::move(pair.first)),
        peer(std::move(pair.second)),
        console(platform::Console::headless()),
        line(clock, *console, port.get()) {
    clock.peer = peer.get();
    line.startclock(10, 0);
  }
  // A key typed by the caller at a moment of the call.
  std::optional<int> keyat(std::int64_t ms, std::string_view key) {
    // The time is set before the key is sent, so getkey finds the key waiting at exactly that
    // moment.
    clock.now_ms = ms;
    peer->send(key);
    return line.getkey();
  }
  WatchingClock clock;
  std::unique_ptr<platform::Port> port;
  std::unique_ptr<platform::MemoryPeer> peer;
  std::unique_ptr<platform::Console> console;
  DoorLine line;
};

TEST(DoorLine, TimeWarningsAndTheLimitWithTenMinutes) {
  Door door;
  struct Step {
    std::int64_t at;
    std::string sent;  // what the caller sees before the key comes back
    bool ends;
  };
  // Whole minutes count. At 5:59.999 there are 10 - 5 = 5 left, which is not less than 5; at 6:00
  // there are 4. In the same way the second warning comes at 9:00, and the call ends at 11:00,
  // when the rest falls below zero.
  const Step steps[] = {
      {5 * kMinute + 59999, "", false},
      {6 * kMinute, "\a\r\nYou have less than 5 minutes left.\r\n", false},
      {7 * kMinute, "", false},
      {8 * kMinute + 59999, "", false},
      {9 * kMinute, "\a\r\nYou have less than 2 minutes left!  Save your game!\r\n", false},
      {10 * kMinute + 59999, "", false},
      {11 * kMinute, "\r\n\r\n-- you have exceeded your time limit for today --\r\n\r\n", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.at);
    const std::optional<int> key = door.keyat(step.at, "x");
    EXPECT_EQ(door.peer->take(), step.sent);
    EXPECT_EQ(key.has_value(), !step.ends);
  }
  EXPECT_EQ(door.line.ended(), DoorEnd::TimeLimit);
  EXPECT_FALSE(door.line.getkey());
}

TEST(DoorLine, TwoMinuteWarningAloneWhenTheFirstKeyComesLate) {
  Door door;
  // At 9:30 one whole minute is left, so the level goes straight to 2 and the five-minute warning
  // is skipped for good.
  EXPECT_TRUE(door.keyat(9 * kMinute + 30000, "x"));
  EXPECT_EQ(door.peer->take(), "\a\r\nYou have less than 2 minutes left!  Save your game!\r\n");
  EXPECT_EQ(door.line.warninglevel(), 2);
  EXPECT_TRUE(door.keyat(10 * kMinute, "x"));
  EXPECT_EQ(door.peer->take(), "");
}

TEST(DoorLine, IdleBellsThenTheCallerIsDroppedAtSevenTwenty) {
  Door door;
  EXPECT_FALSE(door.line.getkey());
  // The farewell is sent after the last wait, when the clock no longer collects, so it is added by
  // hand.
  if (std::string rest = door.peer->take(); !rest.empty())
    door.clock.received.emplace_back(door.clock.now_ms, rest);
  // Four bells come 20 seconds apart from 6:00, and the fifth step drops the caller. Minute 6
  // passes without the five-minute warning, because no key has arrived.
  const std::vector<std::pair<std::int64_t, std::string>> expected = {
      {6 * kMinute, "\a"},
      {6 * kMinute + 20000, "\a"},
      {6 * kMinute + 40000, "\a"},
      {7 * kMinute, "\a"},
      {7 * kMinute + 20000, "\r\n\r\n-- you have been idle too long --\r\n\r\n"},
  };
  EXPECT_EQ(door.clock.received, expected);
  EXPECT_EQ(door.line.ended(), DoorEnd::Idle);
}

TEST(DoorLine, AKeyAfterABellStartsTheIdleTimeAgain) {
  Door door;
  door.clock.onwait = [&] {
    // The first wait ends with the bell at 6:00; the inner hook runs at the second wait and sends
    // the key then.
    door.clock.onwait = [&] { door.peer->send("k"); };  // after the first bell
  };
  EXPECT_EQ(door.line.getkey(), 'k');
  const std::int64_t typed = door.clock.now_ms;
  EXPECT_EQ(typed, 6 * kMinute);
  EXPECT_FALSE(door.line.getkey());
  EXPECT_EQ(door.line.ended(), DoorEnd::Idle);
  // The idle time counts from the key, so the end comes at 6:00 + 7:20 = 13:20. It is still an
  // idle end, though the ten minutes are over by then.
  EXPECT_EQ(door.clock.now_ms, typed + 7 * kMinute + 20000);
}

TEST(DoorLine, InputFilter) {
  Door door;
  // The length is given because the text holds a zero byte, where a plain literal would end. Bytes
  // that are no keys are skipped, DEL arrives as 8, and 0xe9 must come back as 233 and not as a
  // negative char.
  door.peer->send(std::string("\x1b\x01\x07\n\x0c\x10\x7f\0z\xe9", 10));
  EXPECT_EQ(door.line.getkey(), 'A');
  EXPECT_EQ(door.line.getkey(), 8);
  EXPECT_EQ(door.line.getkey(), 'z');
  EXPECT_EQ(door.line.getkey(), 0xe9);
}

TEST(DoorLine, LinesTypedInOneBurst) {
  Door door;
  // Two DELs cut "look" to "lo" and "ok" completes it again, each one echoed as back, blank, back.
  // The second line waits in the queue, and its letters past the limit of 3 are neither kept nor
  // echoed.
  door.peer->send("look\x7f\x7fok\rabcdef\r");
  EXPECT_EQ(door.line.inputline(78), "look");
  EXPECT_EQ(door.line.inputline(3), "abc");
  EXPECT_EQ(door.peer->take(), "look\b \b\b \bok\r\nabc\r\n");
}

TEST(DoorLine, OutputExpandsTabsAndEndsLinesWithCrLf) {
  Door door;
  // Tabs stop at every eighth column: "ab" needs 6 blanks. The newline sets the column back to 0,
  // so the second tab gives 8.
  door.line.print("ab\tc\n\td");
  EXPECT_EQ(door.peer->take(), "ab      c\r\n        d");
}

TEST(DoorLine, CarrierLossEndsSilently) {
  Door door;
  door.peer->setcarrier(false);
  EXPECT_FALSE(door.line.getkey());
  EXPECT_EQ(door.line.ended(), DoorEnd::CarrierLost);
  door.line.print("more text");
  EXPECT_EQ(door.peer->take(), "");
}

TEST(DoorLine, OperatorKeysEndThePlay) {
  for (std::uint8_t scan : {std::uint8_t{0x2D}, std::uint8_t{0x3F}}) {
    Door door;
    // A key with character 0 is an extended one, known by its scan code. It goes before the
    // caller's waiting "x".
    door.console->pushkey({0, scan});
    door.peer->send("x");
    EXPECT_FALSE(door.line.getkey());
    EXPECT_EQ(door.line.ended(), DoorEnd::Operator);
    EXPECT_EQ(door.peer->take(), "\r\n\r\n");
  }
}

TEST(DoorLine, ChatEchoesBothSidesAndShowsTheLineAgain) {
  Door door;
  // Without the peer the clock collects nothing, so the whole chat can be read in one take() at
  // the end.
  door.clock.peer = nullptr;
  door.line.print("\nWhat now?\n> ");
  door.peer->take();
  door.peer->send("i\r");
  door.console->pushkey({0, 0x3C});
  door.console->pushkey({'h', 0x23});
  door.clock.onwait = [&] {
    door.console->pushkey({0, 0x3B});  // any extended key ends the chat
    // The key is sent one wait later, when the chat is over; sent earlier it would have been part
    // of the chat.
    door.clock.onwait = [&] { door.peer->send("n"); };
  };
  EXPECT_EQ(door.line.getkey(), 'n');
  // Both sides write on one line, the operator's "h" and the caller's "i". Afterwards only the
  // unfinished last line, "> ", is shown again, not the question above it.
  EXPECT_EQ(door.peer->take(), "\r\n\r\n-- Sysop is online --\r\n\r\nhi\r\n\r\n\r\n> ");
  EXPECT_EQ(door.line.ended(), DoorEnd::None);
}

TEST(DoorLine, LocalSessionReadsTheKeyboardWithoutTimeChecks) {
  WatchingClock clock;
  std::unique_ptr<platform::Console> console = platform::Console::headless();
  DoorLine line(clock, *console, nullptr);
  line.startclock(10, 0);
  // Without a port the ten-minute limit is not applied, even at minute 100.
  clock.now_ms = 100 * kMinute;
  console->pushkey({'q', 0x10});
  EXPECT_EQ(line.getkey(), 'q');
  EXPECT_TRUE(line.lastkeylocal());
  EXPECT_EQ(line.ended(), DoorEnd::None);
}

}  // namespace
}  // namespace kaverna
