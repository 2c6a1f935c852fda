// An inherited connection has carrier while it lives; DTR and speed mean
// nothing on it (a door must not hang up the board's caller by dropping DTR).
#include "platform/serial_descriptor.h"

#include <fcntl.h>

namespace platform {

DescriptorPort::DescriptorPort(UniqueFd fd, std::optional<TelnetRole> framing,
                               std::size_t tx_capacity, PumpStart start)
    : PumpedPort(tx_capacity),
      fd_(fd.get()),
      conveyor_(std::move(fd), framing,
                [this](std::span<const std::uint8_t> data) { deliver(data); }) {
  if (start == PumpStart::Now) startpump();
}

DescriptorPort::~DescriptorPort() {
  stoppump();
}

void DescriptorPort::close() {
  stoppump();
}

LentLine DescriptorPort::lend() {
  stoppump();
  if (ended_.load()) return {};
  lentflags_ = ::fcntl(fd_, F_GETFL);
  setblocking(fd_, true);
  return LentLine{fd_, conveyor_.telnet() != nullptr};
}

void DescriptorPort::takeback() {
  // The descriptor goes back to the mode it had before it was lent.
  if (lentflags_ >= 0) ::fcntl(fd_, F_SETFL, lentflags_);
  lentflags_ = -1;
  if (!ended_.load()) restartpump();
}

bool DescriptorPort::carrier() {
  lookedatstate();
  return !ended_.load() && waitfd() >= 0;
}

bool DescriptorPort::ring() {
  lookedatstate();
  return false;
}

void DescriptorPort::setdtr(bool) {}
void DescriptorPort::setspeed(std::int64_t) {}

void DescriptorPort::pollset(std::vector<pollfd>& polls, std::int64_t&) {
  if (ended_.load()) return;
  short events = 0;
  const bool room = rxroom() > 0;
  if (room) events |= POLLIN;
  if (conveyor_.unsent() > 0 || txpending()) events |= POLLOUT;
  // A hung-up line reports it at every poll; with the receive ring full the
  // pump leaves it out until the board has read, then takes what came before
  // the hang-up. (The board's read wakes the pump.)
  const bool idle = events == 0 || (hungup_ && !room);
  polls.push_back(pollfd{idle ? -1 : fd_, events, 0});
}

bool DescriptorPort::sendwaiting() {
  if (ended_.load()) return true;
  std::uint8_t chunk[kTransmitRing];
  while (conveyor_.unsent() == 0 && !conveyor_.ended()) {
    const std::size_t n = peektx(chunk);
    if (n == 0) break;
    conveyor_.queue({chunk, n});
    consumetx(n);
    conveyor_.flushout();
  }
  return finishsend();
}

std::size_t DescriptorPort::sendthrough(std::span<const std::uint8_t> bytes, bool& settled) {
  settled = true;
  if (ended_.load() || conveyor_.unsent() > 0 || conveyor_.ended()) return 0;
  conveyor_.queue(bytes);
  settled = finishsend();
  return bytes.size();
}

bool DescriptorPort::finishsend() {
  conveyor_.flushout();
  sethostpending(conveyor_.unsent());
  return conveyor_.unsent() == 0 && !conveyor_.ended();
}

void DescriptorPort::pumpstep(std::span<const pollfd> polls) {
  if (ended_.load()) return;
  if (!polls.empty()) {
    const short seen = polls[0].revents;
    const std::size_t room = rxroom();
    if (seen & (POLLHUP | POLLERR)) hungup_ = true;
    if ((seen & (POLLIN | POLLHUP | POLLERR)) && room > 0) conveyor_.readsome(room);
    notewindow(conveyor_.windowsize());
  }
  sendwaiting();
  if (conveyor_.ended()) {
    // What the far end sent before it went still reaches the board.
    if (conveyor_.writefailed()) conveyor_.readsome(rxroom());
    ended_ = true;
    sethostpending(0);
    linechanged();
  }
}

void DescriptorPort::discardhostinput() {
  conveyor_.discardwaiting();
}

}  // namespace platform
