/*
 * Carries bytes both ways over one descriptor. Received bytes go straight to the sink, or through
 * the telnet codec, which hands on the data and puts its own replies in out_. queue() adds
 * outgoing bytes to that same buffer, and only flushout() sends them, so replies wait for it too.
 */
#include "platform/serial_conveyor.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

Conveyor::Conveyor(UniqueFd descriptor, std::optional<TelnetRole> framing, Sink ondata)
    : fd_(std::move(descriptor)), ondata_(std::move(ondata)) {
  const int fd = fd_.get();
  struct stat info {};
  socket_ = ::fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
  // An answer goes out as soon as it is written: with Nagle its tail waited
  // for the caller's delayed ACK (about 40 ms a prompt). Not TCP: no effect.
  if (socket_) {
    const int on = 1;
    (void)::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // Without this, discardwaiting() would block in read() once nothing is left, instead of stopping
  // at EAGAIN.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  if (framing) {
    codec_ = std::make_unique<TelnetCodec>(
        *framing, [this](std::span<const std::uint8_t> data) { ondata_(data); },
        [this](std::span<const std::uint8_t> raw) {
          out_.insert(out_.end(), raw.begin(), raw.end());
        });
    codec_->start();
  }
}

// The codec goes first: its last words still land in out_.
Conveyor::~Conveyor() {
  codec_.reset();
}

UniqueFd Conveyor::release() {
  // Reads and flushes check this first, so neither touches the descriptor given away; the next
  // flushout() drops unsent bytes.
  ended_ = true;
  return std::move(fd_);
}

void Conveyor::readsome(std::size_t limit) {
  if (ended_ || limit == 0) return;
  std::uint8_t buffer[1024];
  const ssize_t n = ::read(fd_.get(), buffer, std::min(limit, sizeof buffer));
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    ended_ = true;
    return;
  }
  if (n < 0) return;
  heard_ = true;
  std::span<const std::uint8_t> got(buffer, static_cast<std::size_t>(n));
  if (codec_)
    codec_->receive(got);
  else
    ondata_(got);
}

void Conveyor::discardwaiting() {
  std::uint8_t buffer[1024];
  while (!ended_) {
    const ssize_t n = ::read(fd_.get(), buffer, sizeof buffer);
    if (n == 0) ended_ = true;
    if (n <= 0) return;
    heard_ = true;
    // Telnet commands among the dropped bytes must still be answered.
    if (codec_) {
      // The codec's data callback looks up ondata_ at each call, so swapping it drops the data
      // while replies still reach out_.
      Sink keep = std::move(ondata_);
      ondata_ = [](std::span<const std::uint8_t>) {};
      codec_->receive({buffer, static_cast<std::size_t>(n)});
      ondata_ = std::move(keep);
    }
  }
}

void Conveyor::queue(std::span<const std::uint8_t> data) {
  if (codec_)
    codec_->send(data);
  else
    out_.insert(out_.end(), data.begin(), data.end());
}

void Conveyor::flushout() {
  while (!out_.empty() && !ended()) {
    // MSG_NOSIGNAL turns a closed peer into EPIPE instead of SIGPIPE; write() serves descriptors
    // that are not sockets.
    const ssize_t n = socket_ ? ::send(fd_.get(), out_.data(), out_.size(), MSG_NOSIGNAL)
                              : ::write(fd_.get(), out_.data(), out_.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      // A full host buffer is no failure: the rest stays queued. A hard error leaves ended_ alone,
      // so readsome() can still fetch what arrived.
      if (errno != EAGAIN && errno != EWOULDBLOCK) writefailed_ = true;
      break;
    }
    out_.erase(out_.begin(), out_.begin() + n);
  }
  if (ended()) out_.clear();
}

}  // namespace platform
