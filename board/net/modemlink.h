// The exchange's link on the call's line. Unlike a transfer's link it also
// reads while no carrier is up: the dial's result codes come from the modem
// before there is any carrier. Once a carrier was up, its loss ends a wait at once.
#pragma once

#include "board/transfer/portlink.h"

namespace board::net {

class ModemLink : public PortLink {
 public:
  ModemLink(platform::Port* port, platform::Clock& clock, line::Terminal& term)
      : PortLink(port, clock, term), port_(port), clock_(clock) {}

  int readbyte(std::int64_t timeout_ms) override;

 private:
  platform::Port* port_;
  platform::Clock& clock_;
  bool sawcarrier_ = false;
};

}  // namespace board::net
