// Arbitrary modem lines (a modem or a line peer sends what it likes) through
// the result reader: a connect always carries a speed and its local text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/callwait/resultcode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The loop collects at most 20 characters, but the reader must hold for any line.
  std::string_view line(reinterpret_cast<const char*>(data), size);
  const board::ModemResult result = board::parseresult(line);
  if (result.event == board::ModemEvent::Connect && (result.speed <= 0 || result.shown.empty()))
    __builtin_trap();
  // The port runs at the speed itself up to 9600, else at a rate the UART has.
  const std::int64_t port = board::portspeed(result.speed);
  if (port != result.speed && port != 19200 && port != 38400 && port != 57600 && port != 115200)
    __builtin_trap();
  return 0;
}
