// The board's XMODEM against lrzsz (rx and sx) over a pty and over a telnet line.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "board/transfer/xmodem.h"
#include "tests/support/lrzszpeer.h"
#include "tests/support/tempdir.h"
#include "tests/support/xmodemfdlink.h"
#include "tests/support/xmodemforwardlink.h"

namespace {

using board::TransferOutcome;
using xmodemtest::FdLink;
using xmodemtest::ForwardLink;
using xmodemtest::Framing;
using xmodemtest::LrzszPeer;
using xmodemtest::TelnetRelay;

// The three enums are the axes of the tests. Line and Mode are test parameters, while Fill varies
// inside one test from file to file.
enum class Line { Pty, Telnet };
enum class Mode { Crc, Checksum };
// AllFF and AllCR are bytes that telnet treats specially: 0xFF is its IAC and is doubled in data,
// and CR has its own rules outside binary mode.
enum class Fill { Mixed, AllFF, AllCR };

// linename and modename also build the parameterised test names, so they may hold only letters,
// digits and underscores.
const char* linename(Line line) {
  return line == Line::Pty ? "pty" : "telnet";
}
const char* modename(Mode mode) {
  return mode == Mode::Crc ? "CRC" : "checksum";
}

// Mixed bytes come from a generator with a fixed seed, so a size gives the same data on each run
// and a failure can be repeated.
std::string content(std::size_t size, Fill fill) {
  if (fill == Fill::AllFF) return std::string(size, '\xFF');
  if (fill == Fill::AllCR) return std::string(size, '\r');
  std::string data(size, '\0');
  std::uint32_t state = 12345;
  for (char& byte : data) {
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after a few steps, so the byte is taken from bits 16
    // to 23. The first state is 3554416254, which gives 0xDC.
    byte = static_cast<char>(state >> 16);
  }
  return data;
}

struct FileCase {
  std::size_t size;
  Fill fill;
};

// Every size at a block edge, each fill.
std::vector<FileCase> smallfiles() {
  return {{0, Fill::Mixed},   {1, Fill::AllFF},   {127, Fill::AllCR}, {128, Fill::Mixed},
          {128, Fill::AllFF}, {129, Fill::AllCR}, {129, Fill::Mixed}};
}

// 1 << 20 bytes are 8192 blocks of 128, so the one-byte block number of XMODEM wraps round many
// times.
std::vector<FileCase> bigfiles() {
  return {{1 << 20, Fill::Mixed}};
}

// The original, then at most one block's worth of 0x1A padding.
::testing::AssertionResult intact(const std::string& sent, const std::string& got) {
  // The upper bound is strict because a full extra block would be wrong. 129 bytes may come back
  // as 256, which is 127 of padding, but not as 257.
  if (got.size() < sent.size() || got.size() >= sent.size() + 128 ||
      got.compare(0, sent.size(), sent) != 0)
    return ::testing::AssertionFailure() << "sent " << sent.size() << " bytes, got " << got.size();
  for (std::size_t i = sent.size(); i < got.size(); ++i)
    if (got[i] != '\x1A') return ::testing::AssertionFailure() << "padding byte " << i;
  return ::testing::AssertionSuccess();
}

// Runs routine on the board's end of a line whose far end is the peer.
struct PeerRun {
  // outcome is the board's view of the transfer and peerstatus the other program's. The tests
  // check both, since one end can succeed while the other fails.
  TransferOutcome outcome;
  int peerstatus;
  std::string screen;
};

using Routine = std::function<TransferOutcome(board::XmodemLink&, FdLink&)>;

// Starts the peer, puts the chosen line in front of it and runs routine in the calling thread. The
// same link is passed twice: as the interface the transfer code uses, and as the FdLink through
// which a test types keys or changes timing.
PeerRun runagainst(const std::vector<std::string>& argv, const std::string& workdir, Line line,
                   const Routine& routine,
                   const std::function<void(LrzszPeer&)>& duringrun = nullptr) {
  LrzszPeer peer(argv, workdir);
  // EXPECT and not ASSERT, because gtest's fatal checks work only in functions that return void.
  EXPECT_TRUE(peer.started());
  std::unique_ptr<TelnetRelay> relay;
  std::unique_ptr<xmodemtest::PtyLine> pty;
  int boardfd = -1;
  if (line == Line::Telnet) {
    relay = std::make_unique<TelnetRelay>(peer.line());
    boardfd = relay->connectboard();
  } else {
    pty = std::make_unique<xmodemtest::PtyLine>(peer.line());
    boardfd = pty->master();
  }
  FdLink link(boardfd, line == Line::Telnet ? Framing::Telnet : Framing::Raw);
  PeerRun run{};
  std::thread watcher;
  // duringrun gets its own thread because routine blocks until the transfer ends. It must return
  // by itself, since it is joined below.
  if (duringrun) watcher = std::thread([&] { duringrun(peer); });
  run.outcome = routine(link, link);
  // Joined before the peer is waited for, as duringrun may still be using it. Destroying a thread
  // that is still joinable would end the whole test program.
  if (watcher.joinable()) watcher.join();
  run.peerstatus = peer.wait();
  run.screen = link.screen();
  relay.reset();
  pty.reset();
  if (line == Line::Telnet) ::close(boardfd);
  return run;
}

class XmodemLrzsz : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so a machine without either program reports
  // skipped tests and not failures.
  void SetUp() override {
    if (!xmodemtest::haveprogram("rx") || !xmodemtest::haveprogram("sx"))
      GTEST_SKIP() << "lrzsz is not installed";
  }
  testsupport::TempDir dir;
};

// One line and one block check per test, so that the runs go in parallel.
class XmodemLrzszLine : public XmodemLrzsz,
                        public ::testing::WithParamInterface<std::tuple<Line, Mode>> {
 protected:
  Line line() const { return std::get<0>(GetParam()); }
  Mode mode() const { return std::get<1>(GetParam()); }

  void sendtorx(const std::vector<FileCase>& list);
  void receivefromsx(const std::vector<FileCase>& list);
};

// Here rx, as the receiver, chooses the block check: -c makes it ask for CRC, and without it the
// board has to send checksum blocks.
void XmodemLrzszLine::sendtorx(const std::vector<FileCase>& list) {
  for (const FileCase& file : list) {
    SCOPED_TRACE(testing::Message() << file.size << " bytes fill " << int(file.fill));
    const std::string data = content(file.size, file.fill);
    testsupport::writefile(dir.file("SEND.DAT"), data);
    // The cases share one directory, so a file left by the previous case could otherwise be
    // compared in place of a missing one.
    std::filesystem::remove(dir.file("got"));
    std::vector<std::string> argv = {"rx", "-b", "-q"};
    if (mode() == Mode::Crc) argv.push_back("-c");
    argv.push_back("got");
    const PeerRun run =
        runagainst(argv, dir.path().string(), line(), [&](board::XmodemLink& link, FdLink&) {
          return board::xmodemsendfile(link, dir.file("SEND.DAT"));
        });
    EXPECT_EQ(run.outcome, TransferOutcome::Completed) << run.screen;
    EXPECT_EQ(run.peerstatus, 0);
    EXPECT_TRUE(intact(data, testsupport::readfile(dir.file("got"))));
  }
}

// sx answers "C" at once; to make it send checksum blocks the line loses the
// receiver's CRC requests, so that the receiver falls back to NAK.
void XmodemLrzszLine::receivefromsx(const std::vector<FileCase>& list) {
  for (const FileCase& file : list) {
    SCOPED_TRACE(testing::Message() << file.size << " bytes fill " << int(file.fill));
    const std::string data = content(file.size, file.fill);
    testsupport::writefile(dir.file("sent"), data);
    const std::string target = dir.file("RECV.DAT");
    const PeerRun run = runagainst({"sx", "-b", "-q", "sent"}, dir.path().string(), line(),
                                   [&](board::XmodemLink& link, FdLink& fd) {
                                     if (mode() == Mode::Crc)
                                       return board::xmodemrecvfile(link, target);
                                     // Set only for the fallback phase; the filter below puts it
                                     // back to 1.
                                     fd.timescale =
                                         500;  // the unanswered requests need not take real seconds
                                     ForwardLink lossy(link, [&fd](std::string_view bytes) {
                                       // Only a write that is exactly "C" is dropped. The first
                                       // other write, such as the NAK, restores normal timing
                                       // before it goes out, so the blocks themselves are received
                                       // at timescale 1.
                                       if (bytes == "C") return std::string();
                                       fd.timescale = 1;
                                       return std::string(bytes);
                                     });
                                     return board::xmodemrecvfile(lossy, target);
                                   });
    EXPECT_EQ(run.outcome, TransferOutcome::Completed) << run.screen;
    EXPECT_EQ(run.peerstatus, 0);
    const std::string got = testsupport::readfile(target);
    EXPECT_TRUE(intact(data, got));
    // The board's receiver keeps the padding, so 129 bytes are stored as 256 and an empty file as
    // 0.
    EXPECT_EQ(got.size() % 128, 0u);
    // The message proves which check was really used; the data alone would look the same with
    // either. An empty file brings no data block, so the message is not demanded there.
    if (file.size > 0) {
      EXPECT_NE(run.screen.find(mode() == Mode::Crc ? "Receiving CRC" : "Receiving Checksum"),
                std::string::npos);
    }
  }
}

TEST_P(XmodemLrzszLine, BoardSendsToRx) {
  sendtorx(smallfiles());
}
TEST_P(XmodemLrzszLine, BoardSendsOneMegabyteToRx) {
  sendtorx(bigfiles());
}
TEST_P(XmodemLrzszLine, BoardReceivesFromSx) {
  receivefromsx(smallfiles());
}
TEST_P(XmodemLrzszLine, BoardReceivesOneMegabyteFromSx) {
  receivefromsx(bigfiles());
}

// Two lines times two checks give four instances of each TEST_P, with names ending in forms such
// as pty_CRC or telnet_checksum.
INSTANTIATE_TEST_SUITE_P(Lines, XmodemLrzszLine,
                         ::testing::Combine(::testing::Values(Line::Pty, Line::Telnet),
                                            ::testing::Values(Mode::Crc, Mode::Checksum)),
                         [](const ::testing::TestParamInfo<std::tuple<Line, Mode>>& param) {
                           return std::string(linename(std::get<0>(param.param))) + "_" +
                                  modename(std::get<1>(param.param));
                         });

// Either end that cancels stops the other: the board sends CAN CAN on Ctrl-X at
// its console, lrzsz sends CAN when it is told to stop.
TEST_F(XmodemLrzsz, CancelEndsBothSides) {
  // One megabyte is long enough for the cancel to arrive while blocks are still moving.
  const std::string data = content(1 << 20, Fill::Mixed);
  testsupport::writefile(dir.file("SEND.DAT"), data);
  testsupport::writefile(dir.file("sent"), data);
  const std::string target = dir.file("RECV.DAT");
  // Ctrl-X at the console after some blocks went through.
  auto ctrlxafterblocks = [](FdLink& fd) {
    // The counter is shared so that copies of the callback count together, and so that a lambda
    // that is not mutable can change it.
    auto count = std::make_shared<int>(0);
    return [count, &fd](std::string_view bytes) {
      // Equality makes the key go in once, at the 50th write, and that write is still passed on.
      if (++*count == 50) fd.typekey(0x18);
      return std::string(bytes);
    };
  };
  for (Line line : {Line::Pty, Line::Telnet}) {
    SCOPED_TRACE(linename(line));
    PeerRun run = runagainst({"rx", "-b", "-q", "-c", "got"}, dir.path().string(), line,
                             [&](board::XmodemLink& link, FdLink& fd) {
                               ForwardLink typing(link, ctrlxafterblocks(fd));
                               return board::xmodemsendfile(typing, dir.file("SEND.DAT"));
                             });
    EXPECT_EQ(run.outcome, TransferOutcome::Aborted);
    // The text tells the two causes apart: a console cancel here, a cancel received from the peer
    // in the second half.
    EXPECT_NE(run.screen.find("Error - Console cancel request"), std::string::npos);
    EXPECT_NE(run.peerstatus, 0);

    // Atomic because the routine's thread sets it while the watcher's thread polls it.
    std::atomic<bool> started = false;
    run = runagainst(
        {"sx", "-b", "-q", "sent"}, dir.path().string(), line,
        [&](board::XmodemLink& link, FdLink&) {
          ForwardLink watching(link, [&](std::string_view bytes) {
            started = true;
            return std::string(bytes);
          });
          return board::xmodemrecvfile(watching, target);
        },
        [&](LrzszPeer& peer) {
          while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(5));
          // The receiver's first write is its request, so this pause gives sx time to answer
          // before it is told to stop.
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          peer.signal(SIGTERM);
        });
    EXPECT_EQ(run.outcome, TransferOutcome::Aborted);
    EXPECT_NE(run.screen.find("Error - Received cancel request"), std::string::npos) << run.screen;
    // An aborted receive must leave no partial file behind.
    EXPECT_FALSE(std::filesystem::exists(target));
  }
}

}  // namespace
