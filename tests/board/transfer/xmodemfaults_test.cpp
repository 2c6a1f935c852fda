// The board's sender against its own receiver over a line that spoils bytes.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "board/transfer/xmodem.h"
#include "tests/support/tempdir.h"
#include "tests/support/xmodemfdlink.h"
#include "tests/support/xmodemforwardlink.h"

namespace {

using board::TransferOutcome;
using xmodemtest::FdLink;
using xmodemtest::ForwardLink;
using xmodemtest::Framing;

// Waits run 10 times faster than real time, so each lost byte costs 1 s: fast
// enough for a test, slow enough that a busy machine does not time a block out.
constexpr int kTimeScale = 10;

std::string content(std::size_t size) {
  std::string data(size, '\0');
  std::uint32_t state = 99;
  for (char& byte : data) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  return data;
}

using Fault = std::function<std::string(std::string_view)>;

// Spoils every fiftieth block the sender writes.
Fault everyfiftiethblock(std::function<void(std::string&)> spoil) {
  auto blocks = std::make_shared<int>(0);
  return [=](std::string_view bytes) {
    std::string out(bytes);
    if (out.size() > 100 && ++*blocks % 50 == 0) spoil(out);
    return out;
  };
}

// Drops one byte out of every so many writes.
Fault dropbytes(int every) {
  auto writes = std::make_shared<int>(0);
  return [=](std::string_view bytes) {
    std::string out(bytes);
    if (++*writes % every == 0) out.erase(out.size() / 2, 1);
    return out;
  };
}

Fault passall() {
  return [](std::string_view bytes) { return std::string(bytes); };
}

struct FaultCase {
  const char* name;
  Fault sendertoreceiver;
  Fault receivertosender;
  const char* seen;  // what the receiver shows at least once
};

// Made afresh for each run: the faults count what passes through them.
std::vector<FaultCase> faultcases() {
  return {
      {"corrupt_block", everyfiftiethblock([](std::string& b) { b[40] ^= 0x55; }), passall(),
       "Bad CRC received"},
      {"block_number_spoiled", everyfiftiethblock([](std::string& b) { b[2] ^= 0x01; }), passall(),
       "Record mis-match"},
      {"bytes_dropped", dropbytes(37), passall(), "Bad CRC received"},
      {"acknowledgements_dropped", passall(), dropbytes(29), "Received duplicate record"},
  };
}

// One fault a test, so that their waits for lost bytes run side by side.
class XmodemFaults : public ::testing::TestWithParam<std::size_t> {};

TEST_P(XmodemFaults, FaultyLineStillDeliversTheFile) {
  const FaultCase c = faultcases().at(GetParam());
  const std::string data = content(300 * 128 + 77);
  testsupport::TempDir dir;
  testsupport::writefile(dir.file("SRC.DAT"), data);
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  FdLink senderline(ends[0], Framing::Raw, kTimeScale);
  FdLink receiverline(ends[1], Framing::Raw, kTimeScale);
  ForwardLink senderside(senderline, c.sendertoreceiver);
  ForwardLink receiverside(receiverline, c.receivertosender);
  TransferOutcome sent = TransferOutcome::Aborted;
  std::thread sender([&] { sent = board::xmodemsendfile(senderside, dir.file("SRC.DAT")); });
  const TransferOutcome received = board::xmodemrecvfile(receiverside, dir.file("DST.DAT"));
  sender.join();
  ::close(ends[0]);
  ::close(ends[1]);
  EXPECT_EQ(sent, TransferOutcome::Completed) << senderline.screen();
  EXPECT_EQ(received, TransferOutcome::Completed) << receiverline.screen();
  const std::string got = testsupport::readfile(dir.file("DST.DAT"));
  EXPECT_EQ(got, data + std::string(128 - 77, '\x1A'));
  EXPECT_NE(receiverline.screen().find(c.seen), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Faults, XmodemFaults, ::testing::Range<std::size_t>(0, 4),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                           return std::string(faultcases().at(param.param).name);
                         });

}  // namespace
