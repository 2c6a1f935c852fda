#include "platform/ptybridge.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <string>

namespace platform {
namespace {

// The longest the bridge sleeps before it looks at the carrier and at finish().
constexpr int kBridgePollMs = 50;

}  // namespace

PtyBridge::PtyBridge(PseudoTerminal& pty, Port& port, PtyBridgeOptions options)
    : pty_(pty), port_(port), options_(std::move(options)) {
  if (options_.outputpipe) {
    std::array<int, 2> ends{-1, -1};
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) == 0) {
      outputread_.reset(ends[0]);
      outputwrite_.reset(ends[1]);
      // The child's end blocks as standard output does.
      ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) & ~O_NONBLOCK);
    }
  }
  thread_ = std::thread([this] { run(); });
}

void PtyBridge::finish() {
  if (!thread_.joinable()) return;
  stopping_.store(true);
  thread_.join();
  // With the board's end closed the pipe reads empty once all the child wrote is out.
  outputwrite_.reset();
  while (childtocaller()) {
  }
}

void PtyBridge::run() {
  while (!stopping_.load()) {
    // The caller's line waits while the child has not taken what came before.
    const int linefd = pending_.empty() ? port_.waitfd() : -1;
    const short ptyevents = static_cast<short>(POLLIN | (pending_.empty() ? 0 : POLLOUT));
    // poll() passes over the entries of descriptor -1.
    std::array<pollfd, 3> polls{pollfd{pty_.waitfd(), ptyevents, 0},
                                pollfd{outputread_.get(), POLLIN, 0}, pollfd{linefd, POLLIN, 0}};
    ::poll(polls.data(), polls.size(), kBridgePollMs);
    if (!port_.carrier()) lost_.store(true);
    // One read each way a turn, so a child that writes without pause still
    // hears the caller (a transfer protocol's acknowledgements).
    childtocaller();
    callertochild();
  }
}

// False when the child had written nothing.
bool PtyBridge::childtocaller() {
  std::array<std::uint8_t, 4096> buffer{};
  const std::size_t got = pty_.read(buffer);
  passon(std::span<const std::uint8_t>(buffer.data(), got));
  ssize_t piped = 0;
  if (outputread_) piped = ::read(outputread_.get(), buffer.data(), buffer.size());
  if (piped > 0)
    passon(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(piped)));
  return got > 0 || piped > 0;
}

void PtyBridge::passon(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  port_.write(bytes);
  if (options_.mirror)
    options_.mirror(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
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
