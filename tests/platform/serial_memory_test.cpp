/*
 * Tests the in-memory line, a port and a peer joined so that what one side sends the other can
 * read, with no device involved. The first tests use a default pair on one thread and cover data,
 * the wait descriptor, line state and closing. The bounded tests give the pair a small transmit
 * room, so a write or drain can block; those calls run in a second thread while the test acts as
 * the peer that frees them.
 */
#include <gtest/gtest.h>
#include <poll.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/serial.h"

namespace platform {
namespace {

// Whether fd would wake a poll right now.
bool readable(int fd) {
  // The zero timeout makes poll report the present state without waiting.
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;
}

std::span<const std::uint8_t> bytesof(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The buffer is sized from the waiting count, so one read empties the port and an idle port gives
// an empty string.
std::string readall(Port& port) {
  std::vector<std::uint8_t> buffer(port.rxwaiting());
  port.read(buffer);
  return std::string(buffer.begin(), buffer.end());
}

std::string everybyte() {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  return all;
}

struct MemoryLineTest : testing::Test {
  std::unique_ptr<Port> port;
  std::unique_ptr<MemoryPeer> peer;
  void SetUp() override { std::tie(port, peer) = makememorypair(); }
};

TEST_F(MemoryLineTest, CarriesEveryByteValueBothWays) {
  const std::string all = everybyte();
  ASSERT_TRUE(port->write(bytesof(all)));
  // Written bytes count as waiting until the peer takes them.
  EXPECT_EQ(port->txwaiting(), all.size());
  EXPECT_EQ(peer->take(), all);
  EXPECT_EQ(port->txwaiting(), 0u);

  peer->send(all);
  EXPECT_EQ(port->rxwaiting(), all.size());
  EXPECT_EQ(readall(*port), all);
}

TEST_F(MemoryLineTest, ReadTakesAtMostTheBufferInOrder) {
  // The length is explicit because the text starts with a zero byte. The literal is split because
  // a, b and c are hex digits and would otherwise join the \xff escape.
  peer->send(
      std::string("\x00\xff"
                  "abc",
                  5));
  std::uint8_t two[2];
  ASSERT_EQ(port->read(two), 2u);
  EXPECT_EQ(two[0], 0x00);
  EXPECT_EQ(two[1], 0xFF);
  EXPECT_EQ(readall(*port), "abc");
  EXPECT_EQ(port->read(two), 0u);
}

TEST_F(MemoryLineTest, WaitDescriptorIsReadableExactlyWhileBytesWait) {
  const int fd = port->waitfd();
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(readable(fd));
  peer->send("xy");
  EXPECT_TRUE(readable(fd));
  // Reading one of the two bytes must leave the descriptor readable; only the read that empties
  // the queue may clear it.
  std::uint8_t one[1];
  port->read(one);
  EXPECT_TRUE(readable(fd));
  port->read(one);
  EXPECT_FALSE(readable(fd));
  peer->send("z");
  port->flushrx();
  EXPECT_FALSE(readable(fd));
  EXPECT_EQ(port->rxwaiting(), 0u);
}

// One row per line event: the peer's action, the port query that notices it, and the answer that
// query should give.
struct StateChange {
  const char* name;
  void (*change)(MemoryPeer&);
  bool (*look)(Port&);
  bool seen;
};

const StateChange kStateChanges[] = {
    {"CarrierDrops", [](MemoryPeer& p) { p.setcarrier(false); },
     [](Port& p) { return p.carrier(); }, false},
    {"RingStarts", [](MemoryPeer& p) { p.setring(true); }, [](Port& p) { return p.ring(); }, true},
};

class LineStateTest : public testing::TestWithParam<StateChange> {};

TEST_P(LineStateTest, WakesTheWaiterUntilThePortLooks) {
  // Named, not a structured binding: clang before 16 cannot capture those in a lambda.
  auto memorypair = makememorypair();
  auto& port = memorypair.first;
  auto& peer = memorypair.second;
  const int fd = port->waitfd();
  GetParam().change(*peer);
  // No bytes were sent, so the state change alone must wake the poll. The query on the next line
  // is what clears the descriptor again.
  EXPECT_TRUE(readable(fd));
  EXPECT_EQ(GetParam().look(*port), GetParam().seen);
  EXPECT_FALSE(readable(fd));
}

INSTANTIATE_TEST_SUITE_P(MemoryLine, LineStateTest, testing::ValuesIn(kStateChanges),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(MemoryLineTest, StartsAsACallInProgress) {
  EXPECT_TRUE(port->carrier());
  EXPECT_FALSE(port->ring());
  EXPECT_TRUE(peer->dtr());
}

TEST_F(MemoryLineTest, PeerSeesDtrAndSpeed) {
  port->setdtr(false);
  port->setspeed(2400);
  EXPECT_FALSE(peer->dtr());
  EXPECT_EQ(peer->speed(), 2400);
  port->setdtr(true);
  EXPECT_TRUE(peer->dtr());
}

// A write begun with no carrier reports success and drops its bytes, unlike a write already
// waiting when the carrier goes, which returns false.
TEST_F(MemoryLineTest, WriteWithoutCarrierSucceedsAndSendsNothing) {
  peer->setcarrier(false);
  EXPECT_TRUE(port->write(bytesof("lost")));
  EXPECT_EQ(port->txwaiting(), 0u);
  EXPECT_EQ(peer->take(), "");
}

TEST_F(MemoryLineTest, DrainIsReadyOnceThePeerTookEverything) {
  // With nothing queued, even a zero limit succeeds.
  EXPECT_TRUE(port->drain(0));
  port->write(bytesof("abc"));
  EXPECT_FALSE(port->drain(0));
  peer->take();
  EXPECT_TRUE(port->drain(0));
}

TEST_F(MemoryLineTest, FlushTxThrowsQueuedBytesAway) {
  port->write(bytesof("abc"));
  port->flushtx();
  EXPECT_EQ(port->txwaiting(), 0u);
  EXPECT_EQ(peer->take(), "");
}

// After close the port has no wait descriptor, and a late send from the peer is dropped without
// being queued.
TEST_F(MemoryLineTest, ClosedPortRefusesWritesAndIgnoresSends) {
  port->close();
  EXPECT_FALSE(port->write(bytesof("x")));
  EXPECT_EQ(port->waitfd(), -1);
  EXPECT_FALSE(port->carrier());
  peer->send("y");
  EXPECT_EQ(port->rxwaiting(), 0u);
}

// Long enough that a generous bound only matters when something is broken.
constexpr std::int64_t kNoHang = 20'000;

TEST(BoundedMemoryLine, WriteBeyondTheRoomWaitsForThePeer) {
  auto memorypair = makememorypair(4);
  auto& port = memorypair.first;
  auto& peer = memorypair.second;
  EXPECT_EQ(port->txroom(), 4u);
  const std::string text = "0123456789";
  // Ten bytes do not fit in a room of four, so the write blocks until the peer takes some. It
  // needs its own thread, or the test would never reach the take that frees it.
  auto written = std::async(std::launch::async, [&] { return port->write(bytesof(text)); });
  EXPECT_EQ(peer->takewait(text.size(), kNoHang), text);
  EXPECT_TRUE(written.get());
  EXPECT_EQ(port->txroom(), 4u);
}

TEST(BoundedMemoryLine, FullRingLeavesNoRoom) {
  auto memorypair = makememorypair(4);
  auto& port = memorypair.first;
  auto& peer = memorypair.second;
  ASSERT_TRUE(port->write(bytesof("abcd")));
  EXPECT_EQ(port->txroom(), 0u);
  EXPECT_EQ(peer->take(), "abcd");
  EXPECT_EQ(port->txroom(), 4u);
}

// The result holds in either order: a drain that starts after the take finds the queue already
// empty.
TEST(BoundedMemoryLine, DrainWaitsForAPeerInAnotherThread) {
  auto memorypair = makememorypair(4);
  auto& port = memorypair.first;
  auto& peer = memorypair.second;
  ASSERT_TRUE(port->write(bytesof("abcd")));
  auto drained = std::async(std::launch::async, [&] { return port->drain(kNoHang); });
  EXPECT_EQ(peer->takewait(4, kNoHang), "abcd");
  EXPECT_TRUE(drained.get());
}

struct Hangup {
  const char* name;
  void (*act)(Port&, MemoryPeer&);
};

const Hangup kHangups[] = {
    {"PortCloses", [](Port& port, MemoryPeer&) { port.close(); }},
    {"CarrierDrops", [](Port&, MemoryPeer& peer) { peer.setcarrier(false); }},
};

// Runs the same blocked write against each way of ending the call in the table.
class WaitingWriterTest : public testing::TestWithParam<Hangup> {};

TEST_P(WaitingWriterTest, GivesUpWithFalse) {
  auto memorypair = makememorypair(2);
  auto& port = memorypair.first;
  auto& peer = memorypair.second;
  auto written = std::async(std::launch::async, [&] { return port->write(bytesof("abcdef")); });
  // Once "ab" arrived the writer is inside its write and cannot finish without us.
  ASSERT_EQ(peer->takewait(2, kNoHang), "ab");
  // With "ab" taken, four bytes are left for a room of two. At most "cd" can be queued, so "ef"
  // keeps the writer waiting until this action ends the call.
  GetParam().act(*port, *peer);
  EXPECT_FALSE(written.get());
}

INSTANTIATE_TEST_SUITE_P(BoundedMemoryLine, WaitingWriterTest, testing::ValuesIn(kHangups),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(BoundedMemoryLine, PeerGoingAwayReleasesAWaitingWriter) {
  auto memorypair = makememorypair(1);
  auto& port = memorypair.first;
  auto& peer = memorypair.second;
  auto written = std::async(std::launch::async, [&] { return port->write(bytesof("abc")); });
  ASSERT_EQ(peer->takewait(1, kNoHang), "a");
  // Destroying the peer must wake the writer. After "a" was taken, "b" fills the single place and
  // "c" can never follow.
  peer.reset();
  EXPECT_FALSE(written.get());
}

TEST(BoundedMemoryLine, TakeWaitReturnsWhatCameByTheDeadline) {
  auto memorypair = makememorypair(8);
  auto& port = memorypair.first;
  auto& peer = memorypair.second;
  port->write(bytesof("ab"));
  // Five bytes are asked for but only two are there. With a zero limit the call returns those two
  // and does not wait for the rest.
  EXPECT_EQ(peer->takewait(5, 0), "ab");
}

}  // namespace
}  // namespace platform
