// The XMODEM link of a call: the COM port's line, the program clock and the
// local console of the terminal layer.
#pragma once

#include "board/transfer/xmodemlink.h"
#include "line/terminal.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace board {

// When a wait for a byte gives up on the carrier.
enum class CarrierRule {
  // Nothing more can arrive on a line without carrier: a transfer's link.
  Required,
  // The line is read while no carrier is up (a dial's result codes come from
  // the modem before there is one); once a carrier was up, its loss ends a
  // wait at once: the exchange's link.
  EndsOnLoss,
};

class PortLink : public XmodemLink {
 public:
  // A null port is a closed line: nothing arrives, writes are dropped, no carrier.
  PortLink(platform::Port* port, platform::Clock& clock, line::Terminal& term,
           CarrierRule rule = CarrierRule::Required)
      : port_(port), clock_(clock), term_(term), rule_(rule) {}

  int readbyte(std::int64_t timeout_ms) override;
  bool write(std::span<const std::uint8_t> bytes) override;
  void flushinput() override;
  bool carrier() override;
  bool localkeywaiting() override { return term_.localkeywaiting(); }
  int localgetkey() override { return term_.localgetkey(); }
  void showlocal(std::string_view text) override;
  std::int64_t millis() override { return clock_.millis(); }
  void delay(std::int64_t ms) override { clock_.sleep(ms); }

 private:
  platform::Port* port_;
  platform::Clock& clock_;
  line::Terminal& term_;
  const CarrierRule rule_;
  bool sawcarrier_ = false;
};

}  // namespace board
