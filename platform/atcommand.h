// The command set of the telnet line's built-in modem: the settings the AT
// commands change, and the parser that turns one command line into a result
// and the actions the modem must take. Pure: no descriptors, no time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class ModemResult { None, Ok, Connect, Ring, NoCarrier, Error, NoDialTone, Busy, NoAnswer };

struct ModemSettings {
  bool echo = true;    // E: command characters echoed back
  bool verbal = true;  // V: words rather than numbers
  bool quiet = false;  // Q: no result codes at all
  int resultset = 4;   // X: 0 = CONNECT without speed, BUSY needs 3 or more
  std::array<std::uint8_t, 100> sregisters{};
  ModemSettings();
};

// S registers with a meaning here.
inline constexpr int kAutoAnswer = 0;  // rings before answering, 0 = never
inline constexpr int kRingCount = 1;   // rings so far
inline constexpr int kEscapeChar = 2;  // above 127 disables the escape
inline constexpr int kCommandEnd = 3;  // ends a command line
inline constexpr int kBackspace = 5;
inline constexpr int kCarrierWait = 7;  // seconds a dial may take
inline constexpr int kGuardTime = 12;   // fiftieths of a second around the escape

enum class ModemAction { None, Answer, Hangup, Dial, Online, Reset };

struct AtOutcome {
  ModemResult result = ModemResult::Ok;
  ModemAction action = ModemAction::None;  // done before the result is given
  std::string dialtarget;                  // HOST:PORT for Dial
  std::string info;                        // text before the result (S register query)
};

// Runs one command line (without its end character). Lines not starting with
// AT (any case) are not commands: the outcome has result None.
AtOutcome runatcommand(std::string_view line, ModemSettings& settings);

// The result as the modem words it under the current settings ("" when quiet).
std::string resulttext(ModemResult result, const ModemSettings& settings,
                       std::int64_t connectspeed);

}  // namespace platform
