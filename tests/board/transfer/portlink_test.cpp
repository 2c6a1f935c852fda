// When a wait for a byte on the call's line gives up: a transfer's link needs
// the carrier, the exchange's link reads before one is up and stops once it drops.
#include "board/transfer/portlink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "board/system/context.h"

namespace board {
namespace {

// A fake clock on which something happens on the line while the link waits.
class LineClock : public platform::FakeClock {
 public:
  std::function<void()> duringwait;
  platform::WaitResult waitreadable(std::span<const int> fds, std::int64_t timeout_ms) override {
    if (duringwait) {
      std::exchange(duringwait, nullptr)();
      return platform::WaitResult::Ready;
    }
    return FakeClock::waitreadable(fds, timeout_ms);
  }
};

struct Case {
  const char* what;
  CarrierRule rule;
  bool carrierbefore;     // up during an earlier wait that timed out
  bool carriernow;        // at the wait
  bool bytewhilewaiting;  // the peer sends 'x' while the link waits
  int expected;
  bool waitsitout;  // the whole time-out passes
};

TEST(PortLinkCarrier, EachRuleEndsItsWaits) {
  constexpr std::int64_t kTimeoutMs = 1000;
  const Case cases[] = {
      {"a transfer without carrier", CarrierRule::Required, false, false, true, -1, true},
      {"a transfer with carrier", CarrierRule::Required, false, true, true, 'x', false},
      {"a dial before the carrier", CarrierRule::EndsOnLoss, false, false, true, 'x', false},
      {"a dial's silent modem", CarrierRule::EndsOnLoss, false, false, false, -1, true},
      {"an exchange with carrier", CarrierRule::EndsOnLoss, true, true, true, 'x', false},
      {"an exchange whose carrier dropped", CarrierRule::EndsOnLoss, true, false, true, -1, false},
      {"a transfer whose carrier dropped", CarrierRule::Required, true, false, true, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineClock clock;
    Context ctx(clock, platform::Console::headless());
    auto [port, peer] = platform::makememorypair();
    PortLink link(port.get(), clock, ctx.term, c.rule);
    if (c.carrierbefore) {
      peer->setcarrier(true);
      ASSERT_EQ(link.readbyte(10), -1);
    }
    peer->setcarrier(c.carriernow);
    platform::MemoryPeer& caller = *peer;
    if (c.bytewhilewaiting) clock.duringwait = [&caller] { caller.send("x"); };
    const std::int64_t start = clock.millis();
    EXPECT_EQ(link.readbyte(kTimeoutMs), c.expected);
    EXPECT_EQ(clock.millis() - start >= kTimeoutMs, c.waitsitout);
  }
}

TEST(PortLinkCarrier, WaitingBytesAreReadWhateverTheCarrier) {
  for (const CarrierRule rule : {CarrierRule::Required, CarrierRule::EndsOnLoss}) {
    platform::FakeClock clock;
    Context ctx(clock, platform::Console::headless());
    auto [port, peer] = platform::makememorypair();
    PortLink link(port.get(), clock, ctx.term, rule);
    peer->setcarrier(false);
    peer->send(std::string("\0y", 2));
    EXPECT_EQ(link.readbyte(100), 0);
    EXPECT_EQ(link.readbyte(100), 'y');
  }
}

TEST(PortLinkCarrier, AClosedLineSitsOutTheWait) {
  platform::FakeClock clock;
  Context ctx(clock, platform::Console::headless());
  PortLink link(nullptr, clock, ctx.term, CarrierRule::EndsOnLoss);
  EXPECT_EQ(link.readbyte(500), -1);
  EXPECT_EQ(clock.millis(), 500);
}

}  // namespace
}  // namespace board
