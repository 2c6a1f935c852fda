/*
 * Checks ComDriver over an in-memory serial line, and the XMODEM block helpers on their own. A
 * driver opens its port through a function given to it; the fixture's function makes a connected
 * pair, hands one end to the driver and keeps the other as peer. A test then acts on one end and
 * looks at the other. Time is mostly a FakeClock that moves when the driver waits, so time-outs
 * can be checked to the millisecond without real delay.
 */
#include "line/comdriver.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/serial.h"

namespace line {
namespace {

// A driver over an in-memory line; the test plays the modem through peer.
struct ComLine : testing::Test {
  platform::FakeClock clock;
  // Null until the first successful comopen, and replaced by each later one.
  std::unique_ptr<platform::MemoryPeer> peer;
  // Read when the port is opened, so a test must set it before comopen.
  std::size_t txcapacity = 0;
  std::string console;
  // Declared last and so destroyed first, while the clock and the console text it uses still
  // exist.
  std::unique_ptr<ComDriver> driver;

  void SetUp() override { make(); }
  void make() {
    ComSettings settings;
    settings.console = [this](std::string_view text) { console += text; };
    // The port number is ignored here: whichever port the driver accepts gets a new pair.
    driver = std::make_unique<ComDriver>(
        [this](int) {
          auto [port, far] = platform::makememorypair(txcapacity);
          peer = std::move(far);
          return platform::PortResult(std::move(port));
        },
        clock, settings);
  }
};

TEST_F(ComLine, OpenResults) {
  EXPECT_EQ(driver->comopen(0), ComOpen::BadPort);
  EXPECT_EQ(driver->comopen(100), ComOpen::BadPort);
  EXPECT_EQ(driver->comopen(1), ComOpen::Ok);
  // One driver holds one port at a time, and a second open is refused even for another number.
  EXPECT_EQ(driver->comopen(2), ComOpen::AlreadyOpen);
  driver->comclose();
  EXPECT_EQ(driver->comopen(4), ComOpen::Ok);
  driver->comclose();
  EXPECT_EQ(driver->comopen(64), ComOpen::Ok);
}

TEST_F(ComLine, NoLineBehindThePortIsNoDevice) {
  ComDriver none([](int) -> platform::PortResult { return platform::Failure{"no such device"}; },
                 clock, {});
  EXPECT_EQ(none.comopen(1), ComOpen::NoDevice);
  EXPECT_EQ(none.openerror(), "no such device");
  EXPECT_FALSE(none.isopen());
}

TEST_F(ComLine, ClosedPortIsHarmless) {
  // Without an open port, writes vanish and the states read as empty and with room, so a loop
  // waiting for one of them ends. comdrain reports success and prints no error.
  driver->comwrite('x');
  driver->comwritestring("text");
  EXPECT_EQ(driver->comread(), 0);
  EXPECT_TRUE(driver->comrxempty());
  EXPECT_TRUE(driver->comtxempty());
  EXPECT_TRUE(driver->comtxroom());
  EXPECT_FALSE(driver->comcarrier());
  EXPECT_FALSE(driver->comring());
  EXPECT_TRUE(driver->comdrain());
  driver->comdtr(false);
  driver->comflushrx();
  driver->comflushtx();
  driver->comclose();
  EXPECT_EQ(console, "");
}

TEST_F(ComLine, OpenEmptiesTheRings) {
  ASSERT_EQ(driver->comopen(1), ComOpen::Ok);
  peer->send("stale");
  driver->comclose();
  ASSERT_EQ(driver->comopen(1), ComOpen::Ok);
  EXPECT_TRUE(driver->comrxempty());
}

TEST_F(ComLine, ReceivedNulIsData) {
  ASSERT_EQ(driver->comopen(1), ComOpen::Ok);
  peer->send(std::string("\0A", 2));
  ASSERT_FALSE(driver->comrxempty());
  // comread also returns 0 when there is nothing to read, as on a closed port. Only comrxempty,
  // asked beforehand, tells a received NUL from no data.
  EXPECT_EQ(driver->comread(), 0);
  ASSERT_FALSE(driver->comrxempty());
  EXPECT_EQ(driver->comread(), 'A');
  EXPECT_TRUE(driver->comrxempty());
}

TEST_F(ComLine, WritesReachTheLineAndLinesFollowThePeer) {
  ASSERT_EQ(driver->comopen(1), ComOpen::Ok);
  driver->comwrite(0xff);
  driver->comwritestring("AT\r");
  // The literal is split because A is a hex digit and would be read as part of the \xff escape.
  EXPECT_EQ(peer->take(),
            "\xff"
            "AT\r");
  EXPECT_TRUE(driver->comcarrier());
  peer->setcarrier(false);
  EXPECT_FALSE(driver->comcarrier());
  peer->setring(true);
  EXPECT_TRUE(driver->comring());
  driver->comdtr(false);
  EXPECT_FALSE(peer->dtr());
  driver->comdtr(true);
  EXPECT_TRUE(peer->dtr());
}

struct SpeedCase {
  std::int64_t modem;
  std::int64_t port;
};

TEST_F(ComLine, SpeedMapping) {
  // The port runs at the lowest of its speeds that is not below the modem's: 14400 needs 19200,
  // and 9601 already does too. Above 57600 it is 115200, even for 230400, while modemspeed keeps
  // the number it was given.
  const SpeedCase cases[] = {{300, 300},     {2400, 2400},   {9600, 9600},    {9601, 19200},
                             {14400, 19200}, {19200, 19200}, {19201, 38400},  {38400, 38400},
                             {38401, 57600}, {57600, 57600}, {57601, 115200}, {230400, 115200}};
  ASSERT_EQ(driver->comopen(1), ComOpen::Ok);
  for (const SpeedCase& c : cases) {
    driver->comsetspeed(c.modem);
    EXPECT_EQ(driver->modemspeed(), c.modem);
    EXPECT_EQ(driver->portspeed(), c.port) << c.modem;
    EXPECT_EQ(peer->speed(), c.port) << c.modem;
  }
}

TEST_F(ComLine, DrainTimeOutIsReported) {
  txcapacity = 16;
  make();
  ASSERT_EQ(driver->comopen(1), ComOpen::Ok);
  driver->setdraintimeout(30);
  // 15 characters fit into the ring of 16, so the write itself does not wait and the time-out
  // falls in comdrain.
  driver->comwritestring("nobody takes me");
  EXPECT_FALSE(driver->comdrain());
  EXPECT_EQ(console, "Modem write failed!\n");
  peer->take();
  // With the ring emptied by the peer the drain succeeds, and the console still holds the one
  // earlier message.
  EXPECT_TRUE(driver->comdrain());
  EXPECT_EQ(console, "Modem write failed!\n");
}

TEST_F(ComLine, FullTransmitRingMakesTheWriterWait) {
  txcapacity = 16;
  make();
  ASSERT_EQ(driver->comopen(1), ComOpen::Ok);
  driver->comwritestring(std::string(16, 'a'));
  EXPECT_FALSE(driver->comtxroom());
  // The write has to run on another thread, since it does not return until the peer makes room.
  auto seventeenth = std::async(std::launch::async, [&] { driver->comwrite('b'); });
  EXPECT_EQ(seventeenth.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  // Taking one byte frees one place, which lets the waiting write finish. The b then goes out
  // behind the 15 remaining letters, so waiting does not change the order.
  EXPECT_EQ(peer->takewait(1, 5000), "a");
  seventeenth.get();
  EXPECT_EQ(peer->takewait(16, 5000), std::string(15, 'a') + "b");
}

TEST_F(ComLine, FlushesEmptyTheRings) {
  txcapacity = 64;
  make();
  ASSERT_EQ(driver->comopen(1), ComOpen::Ok);
  peer->send("in");
  driver->comwritestring("out");
  driver->comflushrx();
  driver->comflushtx();
  EXPECT_TRUE(driver->comrxempty());
  EXPECT_TRUE(driver->comtxempty());
  // The peer finds nothing, so flushed output is dropped and not sent early.
  EXPECT_EQ(peer->take(), "");
}

TEST_F(ComLine, IdleSliceWaitsForTheDeadlineOrTheLine) {
  ASSERT_EQ(driver->comopen(1), ComOpen::Ok);
  // The argument is a point in time, not a length. With a silent line the clock goes to the
  // deadline, from 0 to 500; a waiting byte ends the next slice at once and the clock stays at
  // 500.
  EXPECT_EQ(driver->idleslice(clock.millis() + 500), platform::WaitResult::TimedOut);
  EXPECT_EQ(clock.millis(), 500);
  peer->send("x");
  EXPECT_EQ(driver->idleslice(clock.millis() + 500), platform::WaitResult::Ready);
  EXPECT_EQ(clock.millis(), 500);
  // The unread x does not shorten a plain delay: 500 + 250 = 750.
  driver->delayms(250);
  EXPECT_EQ(clock.millis(), 750);
}

TEST_F(ComLine, TimedRead) {
  ASSERT_EQ(driver->comopen(1), ComOpen::Ok);
  XmodemLink link;
  std::string errors;
  link.error = [&](std::string_view text) { errors += text; };
  peer->send(std::string("\x01\0", 2));
  // The second argument is in seconds: bytes already there cost no time, but the third read below
  // takes at least 10000 ms.
  EXPECT_EQ(driver->timedread(link, 10), 0x01);
  EXPECT_EQ(driver->timedread(link, 10), 0x00);
  EXPECT_EQ(link.bytesreceived, 2);
  EXPECT_EQ(clock.millis(), 0);
  EXPECT_EQ(driver->timedread(link, 10), kComTimedOut);
  // A caller that keeps just the low byte of the result sees 255 on a time-out.
  EXPECT_EQ(kComTimedOut & 0xff, 255);
  EXPECT_GE(clock.millis(), 10000);
  EXPECT_FALSE(link.abort);
  peer->setcarrier(false);
  // A mere time-out leaves link.abort alone so that the transfer can try again; a lost carrier
  // sets it and reports an error.
  EXPECT_EQ(driver->timedread(link, 10), kComTimedOut);
  EXPECT_TRUE(link.abort);
  EXPECT_EQ(errors, "Carrier loss");
}

TEST_F(ComLine, PacedWriteHonoursTheTransferFlags) {
  ASSERT_EQ(driver->comopen(1), ComOpen::Ok);
  XmodemLink link;
  link.bytedelay_ms = 5;
  driver->pacedwrite(link, 'a');
  EXPECT_EQ(clock.millis(), 5);
  link.outputallowed = false;
  // With output switched off the byte is dropped and not kept for later: the peer gets the a
  // alone.
  driver->pacedwrite(link, 'b');
  EXPECT_EQ(peer->take(), "a");
  ComDriver::localabortcheck(link, [] { return false; });
  EXPECT_FALSE(link.abort);
  ComDriver::localabortcheck(link, [] { return true; });
  EXPECT_TRUE(link.abort);
}

struct CrcCase {
  std::string bytes;
  std::uint16_t crc;
  std::uint8_t sum;
};

TEST(BlockCheck, CrcAndChecksum) {
  // The CRC starts from 0, so no bytes give 0. The checksum keeps the low eight bits of the sum:
  // the digits 1 to 9 add up to 0x1DD and give 0xDD, and 0xFF + 0x02 = 0x101 gives 0x01.
  const CrcCase cases[] = {
      {"", 0x0000, 0x00},
      {"123456789", 0x31C3, 0xDD},
      {"A", 0x58E5, 0x41},
      {std::string(128, '\x1a'), 0xF8B0, 0x00},
      {std::string("\xff\x02", 2), 0x23BD, 0x01},
  };
  for (const CrcCase& c : cases) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    EXPECT_EQ(crc16({data, c.bytes.size()}), c.crc) << c.bytes;
    EXPECT_EQ(checksum8({data, c.bytes.size()}), c.sum) << c.bytes;
  }
}

TEST(BlockCheck, ShortBlockIsPadded) {
  std::array<std::uint8_t, kXmodemBlock> block{};
  // Old content makes it visible that the bytes from 3 up to 127 are overwritten and the first
  // three are kept.
  block.fill('x');
  EXPECT_EQ(padxmodemblock(block, 3), kXmodemBlock);
  EXPECT_EQ(block[2], 'x');
  EXPECT_EQ(block[3], kXmodemPad);
  EXPECT_EQ(block[127], kXmodemPad);
}

}  // namespace
}  // namespace line
