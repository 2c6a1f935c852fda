#include "board/net/modemlink.h"

#include <algorithm>

namespace board::net {

int ModemLink::readbyte(std::int64_t timeout_ms) {
  // A wake-up without a byte (the line changed) waits a little before the
  // next look, so a descriptor that stays readable cannot make this spin.
  constexpr std::int64_t kStateChangePauseMs = 10;
  const std::int64_t deadline = clock_.millis() + timeout_ms;
  for (;;) {
    if (port_ != nullptr && port_->rxwaiting() > 0) {
      std::uint8_t byte = 0;
      if (port_->read(std::span(&byte, 1)) == 1) return byte;
    }
    const std::int64_t left = deadline - clock_.millis();
    if (left <= 0) return -1;
    if (port_ == nullptr) {
      clock_.sleep(left);
      return -1;
    }
    if (port_->carrier())
      sawcarrier_ = true;
    else if (sawcarrier_)
      return -1;
    const int fds[] = {port_->waitfd()};
    if (clock_.waitreadable(fds, left) == platform::WaitResult::Ready && port_->rxwaiting() == 0)
      clock_.sleep(std::min(left, kStateChangePauseMs));
  }
}

}  // namespace board::net
