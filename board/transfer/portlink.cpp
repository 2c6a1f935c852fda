#include "board/transfer/portlink.h"

#include <algorithm>

namespace board {

namespace {

// After a wake-up that brought no byte (the line changed state), the next wait
// sleeps at least this long, so a descriptor that stays readable cannot make
// the wait spin.
constexpr std::int64_t kStateChangePauseMs = 10;

}  // namespace

int PortLink::readbyte(std::int64_t timeout_ms) {
  const std::int64_t deadline = clock_.millis() + timeout_ms;
  for (;;) {
    // Test before taking, so that a received NUL is data like any other byte.
    if (port_ != nullptr && port_->rxwaiting() > 0) {
      std::uint8_t byte = 0;
      if (port_->read(std::span(&byte, 1)) == 1) return byte;
    }
    const std::int64_t left = deadline - clock_.millis();
    if (left <= 0) return -1;
    const bool carrier = port_ != nullptr && port_->carrier();
    if (carrier) sawcarrier_ = true;
    // Nothing more can arrive on a closed line, nor without the carrier the rule requires.
    if (port_ == nullptr || (!carrier && rule_ == CarrierRule::Required)) {
      clock_.sleep(left);
      return -1;
    }
    if (!carrier && sawcarrier_) return -1;
    const int fds[] = {port_->waitfd()};
    if (clock_.waitreadable(fds, left) == platform::WaitResult::Ready && port_->rxwaiting() == 0)
      clock_.sleep(std::min(left, kStateChangePauseMs));
  }
}

bool PortLink::write(std::span<const std::uint8_t> bytes) {
  return port_ != nullptr && port_->write(bytes);
}

void PortLink::flushinput() {
  if (port_ != nullptr) port_->flushrx();
  // A byte the output path caught as typeahead is protocol data too.
  term_.droppendingkey();
}

bool PortLink::carrier() {
  return port_ != nullptr && port_->carrier();
}

void PortLink::showlocal(std::string_view text) {
  term_.printlocal("%s", {text});
}

}  // namespace board
