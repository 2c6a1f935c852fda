// The modem's command parser over arbitrary command lines, one settings block
// carried from line to line as on the modem.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/atcommand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::ModemSettings settings;
  while (!text.empty()) {
    const std::size_t end = text.find('\r');
    const std::string_view line = text.substr(0, end);
    const platform::AtOutcome outcome = platform::runatcommand(line, settings);
    (void)platform::resulttext(outcome.result, settings, 38400);
    if (outcome.dialtarget.size() > line.size()) __builtin_trap();
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return 0;
}
