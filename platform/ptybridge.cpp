#include "platform/ptybridge.h"

#include <poll.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace platform {
namespace {

// The longest the bridge sleeps before it looks at the carrier and at finish().
constexpr int kBridgePollMs = 50;
// How long the child's last bytes may take to reach the master once it ended
// (the kernel hands them over on a worker of its own); a process the child
// left behind holding its terminal is not waited for longer.
constexpr std::int64_t kLastBytesMs = 1000;

std::int64_t nowms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

PtyBridge::PtyBridge(PseudoTerminal& pty, Port& port, PtyBridgeOptions options)
    : pty_(pty),
      port_(port),
      options_(std::move(options)),
      window_(port.windowsize()),
      thread_([this] { run(); }) {}

void PtyBridge::finish() {
  if (!thread_.joinable()) return;
  stopping_.store(true);
  thread_.join();
  // A protocol's last word (ZMODEM's "OO") is often written just before the
  // child exits and may not have reached the master yet: read on until the
  // child's side reports its end, or the caller would wait for it in vain.
  pty_.releasechild();
  const std::int64_t deadline = nowms() + kLastBytesMs;
  for (;;) {
    const bool passed = childtocaller();
    const std::int64_t left = deadline - nowms();
    if (pty_.ended() || left <= 0) break;
    pollfd poll{pty_.waitfd(), POLLIN, 0};
    if (!passed) ::poll(&poll, 1, static_cast<int>(left));
  }
}

void PtyBridge::run() {
  while (!stopping_.load()) {
    // The caller's line waits while the child has not taken what came before.
    const int linefd = pending_.empty() ? port_.waitfd() : -1;
    const short ptyevents = static_cast<short>(POLLIN | (pending_.empty() ? 0 : POLLOUT));
    std::array<pollfd, 2> polls{pollfd{pty_.waitfd(), ptyevents, 0}, pollfd{linefd, POLLIN, 0}};
    ::poll(polls.data(), linefd >= 0 ? 2 : 1, kBridgePollMs);
    if (!port_.carrier()) lost_.store(true);
    followwindow();
    // One read each way a turn, so a child that writes without pause still
    // hears the caller (a transfer protocol's acknowledgements).
    childtocaller();
    callertochild();
  }
}

// The caller resized the window (NAWS, SSH's window change): the kernel tells
// the child with SIGWINCH when the terminal's size moves.
void PtyBridge::followwindow() {
  const WindowSize now = port_.windowsize();
  if (now == window_) return;
  window_ = now;
  (void)pty_.resize(now);
}

// False when the child had written nothing.
bool PtyBridge::childtocaller() {
  std::array<std::uint8_t, 4096> buffer{};
  const std::size_t got = pty_.read(buffer);
  if (got == 0) return false;
  port_.write(std::span<const std::uint8_t>(buffer.data(), got));
  if (options_.mirror)
    options_.mirror(std::string_view(reinterpret_cast<const char*>(buffer.data()), got));
  return true;
}

// What the child has no room for yet stays pending, and the line is not read
// meanwhile: the port's ring fills and holds the caller back, so no byte is
// lost (a transfer would break on one).
void PtyBridge::callertochild() {
  if (pending_.empty()) {
    std::array<std::uint8_t, 4096> buffer{};
    const std::size_t got = port_.read(buffer);
    for (std::size_t i = 0; i < got; ++i) {
      const std::uint8_t byte = buffer[i];
      if (options_.enter == EnterKey::AsSent || !(aftercr_ && byte == '\n'))
        pending_.push_back(static_cast<char>(byte));
      aftercr_ = byte == '\r';
    }
  }
  while (!pending_.empty()) {
    const std::size_t put = pty_.write(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(pending_.data()), pending_.size()));
    if (put == 0) return;
    pending_.erase(0, put);
  }
}

}  // namespace platform
