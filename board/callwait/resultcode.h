// What a line from the modem means: a verbal result word, a numeric result
// code or a connect message with its speed. Pure, so the table can be tested alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace board {

enum class ModemEvent { Ignored, Ok, Connect, Ring, NoCarrier, Error, NoTone, Busy, NoAnswer };

struct ModemResult {
  ModemEvent event = ModemEvent::Ignored;
  std::int64_t speed = 0;  // the connect speed
  std::string shown;       // printed on the local screen for a connect
};

// The line as collected (upper case, without its line end).
ModemResult parseresult(std::string_view line);

// The speed the port is programmed with for a requested one: the UART has no
// divisor for the odd modem speeds, so they go up to the next standard rate.
std::int64_t portspeed(std::int64_t speed);

}  // namespace board
