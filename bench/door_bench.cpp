// Time to hand the caller's line to a door and take it back: the port drained
// and lent, the door started and ended, the port opened again on the same
// call. Once with a door that does nothing and once with one that echoes four
// bytes the caller sends while it runs, checked on the way back.
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "board/doors/runexternal.h"
#include "board/system/context.h"
#include "platform/console.h"
#include "platform/serial.h"

namespace {

constexpr int kRuns = 200;

struct Figures {
  double median = 0;
  double p99 = 0;
  int intact = 0;
};

Figures measure(board::Context& ctx, int caller, const std::string& door, bool echo) {
  std::vector<double> times;
  Figures figures;
  for (int run = 0; run < kRuns; ++run) {
    std::thread peer;
    if (echo) peer = std::thread([caller] { (void)::write(caller, "ab\xff\xff", 4); });
    const auto start = std::chrono::steady_clock::now();
    board::runexternal(ctx, "", {door, "", "", 1});
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    if (peer.joinable()) peer.join();
    ctx.term.printboth("!");
    ctx.term.flushline();
    std::string back;
    char buffer[64];
    while (back.find('!') == std::string::npos) {
      const ssize_t n = ::read(caller, buffer, sizeof buffer);
      if (n <= 0) break;
      back.append(buffer, static_cast<std::size_t>(n));
    }
    if (!echo || back == "ab\xff\xff!") ++figures.intact;
  }
  std::sort(times.begin(), times.end());
  figures.median = times[times.size() / 2];
  figures.p99 = times[times.size() * 99 / 100];
  return figures;
}

}  // namespace

int main() {
  ::unsetenv("COMSPEC");
  platform::FakeClock clock;
  board::Context ctx(clock, platform::Console::headless());
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return 1;
  platform::PortResult port = platform::openport("fd:" + std::to_string(pair[0]) + ":telnet", 1);
  if (!port) return 1;
  ctx.port = std::move(port).value();
  ctx.term.setport(ctx.port.get());
  ctx.config.comport = 1;
  const std::string echodoor = "/tmp/qar-bench-echodoor-" + std::to_string(::getpid());
  std::FILE* script = std::fopen(echodoor.c_str(), "w");
  std::fputs("#!/bin/sh\nfd=${QAR_COM1%%:*}\nexec head -c 4 <&$fd >&$fd\n", script);
  std::fclose(script);
  ::chmod(echodoor.c_str(), 0755);
  const Figures empty = measure(ctx, pair[1], "true", false);
  const Figures echoing = measure(ctx, pair[1], echodoor, true);
  std::remove(echodoor.c_str());
  std::printf(
      "door: line to a door and back, %d runs: empty door median %.2f ms p99 %.2f ms; "
      "echoing door median %.2f ms p99 %.2f ms, caller's bytes intact %d/%d\n",
      kRuns, empty.median, empty.p99, echoing.median, echoing.p99, echoing.intact, kRuns);
  return 0;
}
