#include "platform/ptybridge.h"

#include <poll.h>

#include <array>
#include <cstdint>
#include <string>

namespace platform {
namespace {

// The longest the bridge sleeps before it looks at the carrier and at finish().
constexpr int kBridgePollMs = 50;

}  // namespace

PtyBridge::PtyBridge(PseudoTerminal& pty, Port& port, PtyBridgeOptions options)
    : pty_(pty), port_(port), options_(std::move(options)), thread_([this] { run(); }) {}

void PtyBridge::finish() {
  if (!thread_.joinable()) return;
  stopping_.store(true);
  thread_.join();
  while (childtocaller()) {
  }
}

void PtyBridge::run() {
  while (!stopping_.load()) {
    const int linefd = port_.waitfd();
    std::array<pollfd, 2> polls{pollfd{pty_.waitfd(), POLLIN, 0}, pollfd{linefd, POLLIN, 0}};
    ::poll(polls.data(), linefd >= 0 ? 2 : 1, kBridgePollMs);
    if (!port_.carrier()) lost_.store(true);
    while (childtocaller()) {
    }
    callertochild();
  }
}

// False when the child had written nothing.
bool PtyBridge::childtocaller() {
  std::array<std::uint8_t, 512> buffer{};
  const std::size_t got = pty_.read(buffer);
  if (got == 0) return false;
  port_.write(std::span<const std::uint8_t>(buffer.data(), got));
  if (options_.mirror)
    options_.mirror(std::string_view(reinterpret_cast<const char*>(buffer.data()), got));
  return true;
}

void PtyBridge::callertochild() {
  std::array<std::uint8_t, 512> buffer{};
  const std::size_t got = port_.read(buffer);
  std::string keys;
  for (std::size_t i = 0; i < got; ++i) {
    const std::uint8_t byte = buffer[i];
    if (options_.enter == EnterKey::AsSent || !(aftercr_ && byte == '\n'))
      keys.push_back(static_cast<char>(byte));
    aftercr_ = byte == '\r';
  }
  std::size_t done = 0;
  while (done < keys.size()) {
    const std::size_t put = pty_.write(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(keys.data()) + done, keys.size() - done));
    if (put == 0) return;  // the child is not reading: the keys are lost, as on a full line
    done += put;
  }
}

}  // namespace platform
