// The XMODEM link of a call: the COM port's line, the program clock and the
// local console of the terminal layer.
#pragma once

#include "board/transfer/xmodemlink.h"
#include "line/terminal.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace board {

class PortLink : public XmodemLink {
 public:
  // A null port is a closed line: nothing arrives, writes are dropped, no carrier.
  PortLink(platform::Port* port, platform::Clock& clock, line::Terminal& term)
      : port_(port), clock_(clock), term_(term) {}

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
};

}  // namespace board
