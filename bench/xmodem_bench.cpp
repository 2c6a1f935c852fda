// Throughput of the board's XMODEM next to lrzsz's own sx-to-rx, each end on
// the same kind of line: a socket relayed onto one side of a pty pair.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "board/transfer/xmodem.h"
#include "tests/support/lrzszpeer.h"
#include "tests/support/tempdir.h"
#include "tests/support/xmodemfdlink.h"

namespace {

using xmodemtest::ByteRelay;
using xmodemtest::LrzszPeer;
using xmodemtest::PtyLine;

constexpr std::size_t kFileBytes = 1 << 20;

double seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The board's end: its link on a socket that a relay joins to the pty's master.
double boardagainst(const std::vector<std::string>& argv, const std::string& dir,
                    const std::function<void(board::XmodemLink&)>& routine) {
  LrzszPeer peer(argv, dir);
  PtyLine pty(peer.line());
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return 0;
  ByteRelay relay(ends[1], pty.master(), [] {});
  xmodemtest::FdLink link(ends[0], xmodemtest::Framing::Raw);
  const double elapsed = seconds([&] { routine(link); });
  peer.wait();
  ::close(ends[0]);
  ::close(ends[1]);
  return elapsed;
}

// lrzsz at both ends: sx relayed onto the master, rx onto the slave.
double lrzszpair(const std::string& dir) {
  return seconds([&] {
    LrzszPeer receiver({"rx", "-b", "-q", "-c", "lrzsz.out"}, dir);
    PtyLine pty(receiver.line());
    LrzszPeer sender({"sx", "-b", "-q", "SEND.DAT"}, dir);
    ByteRelay relay(sender.line(), pty.master(), [] {});
    sender.wait();
    receiver.wait();
  });
}

void report(const char* what, double elapsed, double reference) {
  const double rate = static_cast<double>(kFileBytes) / elapsed / 1024;
  const double lrzsz = static_cast<double>(kFileBytes) / reference / 1024;
  std::printf("xmodem %-26s %8.1f KB/s   lrzsz sx->rx %8.1f KB/s   ratio %.2f\n", what, rate, lrzsz,
              rate / lrzsz);
}

}  // namespace

int main() {
  if (!xmodemtest::haveprogram("rx") || !xmodemtest::haveprogram("sx")) {
    std::printf("xmodem: lrzsz is not installed, no figures\n");
    return 0;
  }
  testsupport::TempDir dir;
  const std::string folder = dir.path().string();
  std::string data(kFileBytes, '\0');
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<char>((i * 2654435761u) >> 13);
  testsupport::writefile(dir.file("SEND.DAT"), data);

  const double reference = lrzszpair(folder);
  const double sending = boardagainst(
      {"rx", "-b", "-q", "-c", "board.out"}, folder,
      [&](board::XmodemLink& link) { board::xmodemsendfile(link, dir.file("SEND.DAT")); });
  const double receiving = boardagainst(
      {"sx", "-b", "-q", "SEND.DAT"}, folder,
      [&](board::XmodemLink& link) { board::xmodemrecvfile(link, dir.file("RECV.DAT")); });
  std::printf("xmodem 1 MB over a pty, CRC mode, same run:\n");
  report("board send -> rx", sending, reference);
  report("sx -> board receive", receiving, reference);
  return 0;
}
