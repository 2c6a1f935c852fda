// An inherited connection has carrier while it lives; DTR and speed mean
// nothing on it (a door must not hang up the board's caller by dropping DTR).
#include "platform/serial_descriptor.h"

namespace platform {

DescriptorPort::DescriptorPort(int fd, std::optional<TelnetRole> framing, std::size_t tx_capacity,
                               PumpStart start)
    : PumpedPort(tx_capacity),
      fd_(fd),
      conveyor_(fd, framing, [this](std::span<const std::uint8_t> data) { deliver(data); }) {
  if (start == PumpStart::Now) startpump();
}

DescriptorPort::~DescriptorPort() {
  stoppump();
}

void DescriptorPort::close() {
  stoppump();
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
  if (rxroom() > 0) events |= POLLIN;
  if (conveyor_.unsent() > 0 || txpending()) events |= POLLOUT;
  polls.push_back(pollfd{fd_, events, 0});
}

void DescriptorPort::sendwaiting() {
  std::uint8_t chunk[512];
  while (conveyor_.unsent() == 0 && !conveyor_.ended()) {
    const std::size_t n = peektx(chunk);
    if (n == 0) break;
    conveyor_.queue({chunk, n});
    consumetx(n);
    conveyor_.flushout();
  }
  conveyor_.flushout();
  sethostpending(conveyor_.unsent());
}

void DescriptorPort::pumpstep(std::span<const pollfd> polls) {
  if (ended_.load()) return;
  if (!polls.empty()) {
    const short seen = polls[0].revents;
    const std::size_t room = rxroom();
    if ((seen & (POLLIN | POLLHUP | POLLERR)) && room > 0) conveyor_.readsome(room);
    // A line hung up while the ring is full cannot be read: it has ended, or
    // the hang-up would wake the pump again and again.
    if ((seen & (POLLHUP | POLLERR)) && room == 0) ended_ = true;
  }
  sendwaiting();
  if (conveyor_.ended()) {
    ended_ = true;
    sethostpending(0);
    linechanged();
  }
}

void DescriptorPort::discardhostinput() {
  conveyor_.discardwaiting();
}

}  // namespace platform
