#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/serial.h"
#include "tests/platform/linepeers.h"

namespace platform {
namespace {

using namespace testing_support;

// One end of a socket pair as the line, the other kept by the test.
struct InheritedLine : testing::Test {
  int ends[2] = {-1, -1};
  void SetUp() override {
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  }
  void TearDown() override {
    if (ends[1] >= 0) ::close(ends[1]);
  }
  std::unique_ptr<Port> open(std::string_view suffix = "") {
    PortResult port = openport("fd:" + std::to_string(ends[0]) + std::string(suffix), 1);
    EXPECT_TRUE(port) << port.failure().describe();
    return port ? std::move(port).value() : nullptr;
  }
  void peersend(std::string_view bytes) { ::send(ends[1], bytes.data(), bytes.size(), 0); }
  std::string peerread(std::size_t count) {
    std::string got;
    while (got.size() < count) {
      pollfd p{ends[1], POLLIN, 0};
      if (::poll(&p, 1, kPatienceMs) <= 0) break;
      char buffer[512];
      const ssize_t n = ::recv(ends[1], buffer, sizeof buffer, 0);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }
};

TEST_F(InheritedLine, RawBytesPassBothWaysUntilTheFarEndCloses) {
  auto port = open();
  ASSERT_TRUE(port);
  EXPECT_TRUE(port->carrier());
  const std::string all = std::string("\0\xff\r\n\x1a", 5);
  peersend(all);
  EXPECT_EQ(readuntil(*port, all), all);
  writeall(*port, all);
  EXPECT_TRUE(port->drain(kPatienceMs));
  EXPECT_EQ(peerread(all.size()), all);
  ::close(ends[1]);
  ends[1] = -1;
  EXPECT_TRUE(waitcarrier(*port, false));
  const std::uint8_t more[1] = {'x'};
  EXPECT_FALSE(port->write(more));
}

TEST_F(InheritedLine, TelnetFramingDoublesIacAsBinary) {
  auto port = open(":telnet");
  ASSERT_TRUE(port);
  peersend("a\xff\xff\r\n");
  EXPECT_EQ(readuntil(*port, "\r\n"), "a\xff\r\n");
  writeall(*port, "\xff\r");
  EXPECT_EQ(peerread(3), "\xff\xff\r");
}

// The caller's window size (telnet's NAWS) reaches the board; the key after it is data.
TEST_F(InheritedLine, WindowSizeFromTheCallersClient) {
  auto port = open(":telnet");
  ASSERT_TRUE(port);
  EXPECT_EQ(port->windowsize().rows, 0);
  peersend(std::string("\xff\xfa\x1f\x00\x64\x00\x28\xff\xf0k", 10));
  EXPECT_EQ(readuntil(*port, "k"), "k");
  peersend("x");  // the pump notes what it saw on its next turn
  EXPECT_EQ(readuntil(*port, "x"), "x");
  EXPECT_EQ(port->windowsize().columns, 100);
  EXPECT_EQ(port->windowsize().rows, 40);
}

TEST_F(InheritedLine, FullReceiveRingHoldsBytesBack) {
  auto port = open();
  ASSERT_TRUE(port);
  std::string many;
  for (int i = 0; i < 999; ++i) many.push_back(static_cast<char>('a' + i % 26));
  many.push_back('#');
  peersend(many);
  const std::int64_t end = nowms() + kPatienceMs;
  while (port->rxwaiting() < 256 && nowms() < end) {
    pollfd p{port->waitfd(), POLLIN, 0};
    ::poll(&p, 1, 20);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(port->rxwaiting(), 256u);  // the rest waits in the kernel
  EXPECT_EQ(readuntil(*port, "#"), many);
}

// The far end's last words before it hangs up reach the board even while the
// receive ring is full; carrier goes only after them.
TEST_F(InheritedLine, BytesBeforeAHangUpOutliveAFullRing) {
  auto port = open();
  ASSERT_TRUE(port);
  const std::string many = std::string(1000, 'a') + "\x18\x18\x18";
  peersend(many);
  const std::int64_t end = nowms() + kPatienceMs;
  while (port->rxwaiting() < 256 && nowms() < end) {
    pollfd p{port->waitfd(), POLLIN, 0};
    ::poll(&p, 1, 20);
  }
  ::close(ends[1]);
  ends[1] = -1;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(port->carrier());  // bytes still wait: the line has not ended for the board
  EXPECT_EQ(readuntil(*port, "\x18\x18\x18"), many);
  EXPECT_TRUE(waitcarrier(*port, false));
}

TEST_F(InheritedLine, FlushDiscardsWhatTheHostHolds) {
  auto port = open();
  ASSERT_TRUE(port);
  peersend("old");
  readuntil(*port, "old", true, 200);  // let it arrive
  peersend("older");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  port->flushrx();
  EXPECT_EQ(port->rxwaiting(), 0u);
  peersend("new");
  EXPECT_EQ(readuntil(*port, "new"), "new");
}

TEST(PortChoice, EnvironmentNamesTheInheritedLine) {
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  ::setenv("QAR_COM3", std::to_string(ends[0]).c_str(), 1);
  PortResult opened = openport("/dev/no-such-serial-device", 3);
  ::unsetenv("QAR_COM3");
  ASSERT_TRUE(opened) << opened.failure().describe();
  const std::unique_ptr<Port> port = std::move(opened).value();
  ::send(ends[1], "hi", 2, 0);
  EXPECT_EQ(readuntil(*port, "hi"), "hi");
  ::close(ends[1]);
}

TEST(PortChoice, BadNamesAreRefused) {
  const char* names[] = {"fd:",
                         "fd:x",
                         "fd:12345",
                         "fd:0:ssh",
                         "telnet:",
                         "telnet:host",
                         "telnet:host:0",
                         "telnet:host:70000",
                         "/dev/no-such-serial-device"};
  for (const char* name : names) {
    PortResult port = openport(name, 1);
    ASSERT_FALSE(port) << name;
    EXPECT_FALSE(port.failure().describe().empty()) << name;
  }
}

// A pty stands in for a serial device: bytes move, modem lines cannot be tested.
TEST(SerialDevice, ReadsAndWritesThroughAPty) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  PortResult opened = openport(::ptsname(master), 1);
  ASSERT_TRUE(opened) << opened.failure().describe();
  const std::unique_ptr<Port> port = std::move(opened).value();
  // Raw, carrier read from the modem lines (a drop must not kill the
  // descriptor), DTR kept at close, Ctrl-S and Ctrl-Q as data.
  termios set{};
  ASSERT_EQ(::tcgetattr(master, &set), 0);
  EXPECT_TRUE(set.c_cflag & CLOCAL);
  EXPECT_FALSE(set.c_cflag & HUPCL);
  EXPECT_FALSE(set.c_iflag & (IXON | IXOFF));
  const std::string bytes = std::string("\0\xff\r\n\x11\x13", 6);
  ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  EXPECT_EQ(readuntil(*port, bytes), bytes);
  writeall(*port, bytes);
  EXPECT_TRUE(port->drain(kPatienceMs));
  std::string got;
  while (got.size() < bytes.size()) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, kPatienceMs) <= 0) break;
    char buffer[64];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(got, bytes);
  port->setspeed(2400);  // must not disturb the line
  port->close();
  ::close(master);
}

}  // namespace
}  // namespace platform
