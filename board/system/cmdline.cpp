/*
 * Turns the program's arguments into an Options record and works out the serial hardware values
 * that go with a port. Each argument is tried as a switch, then as a COM port name, as LOCAL and
 * last as a speed; the first one that fits nothing ends the parse with an error. The port and
 * speed stay unset unless an argument names them, so settleport takes the final port as a
 * parameter once it is known.
 */
#include "board/system/cmdline.h"

#include <cctype>
#include <charconv>

#include "platform/asciitext.h"
#include "platform/serial.h"

namespace board {

const char* const kUsageText =
    "Usage: QARBBS [portname] [baudrate] [switches]\n"
    "Switches:\n"
    "  /o        = Take one user, don't restart after logoff\n"
    "  /d        = Doorway mode, call is already connected (use with /o)\n"
    "  /i:#      = Set IRQ (interrupt) number\n"
    "  /b:<file> = Set a different file to use as BBS.INI\n"
    "  /q        = Quiet, save CPU time by not displaying locally (alt+q toggles)\n"
    "  /n[:#]    = Call the peer boards (or NetPeer#) to exchange messages, then exit\n"
    "Examples:\n"
    "  QARBBS                   (the normal way of starting the BBS to take calls)\n"
    "  QARBBS COM2 2400         (use 2400 baud modem on COM2)\n"
    "  QARBBS COM3 2400 /i:5    (2400 baud, COM3's I/O address, and IRQ5)\n"
    "  QARBBS COM1 2400 /d /o   (run as a door inside another BBS or mail front end)\n"
    "  QARBBS LOCAL             (start local session)\n";

namespace {

// A whole decimal number, saturating far above any speed.
std::optional<std::int64_t> wholenumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // This test comes before the overflow test because from_chars runs past all the digits even when
  // the value does not fit. So "99x" is refused, while a number of thirty digits saturates to
  // INT64_MAX.
  if (end != text.data() + text.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) return INT64_MAX;
  if (ec != std::errc()) return std::nullopt;
  return value;
}

// "COM1" to "COM99" in any case, without leading zeros.
std::optional<int> comportname(const std::string& arg) {
  // The size test comes first, so arg[3] exists. "COM0" and "COM05" are both refused here and end
  // up as invalid parameters.
  if (arg.size() < 4 || !platform::equalnocase(arg.substr(0, 3), "COM") || arg[3] == '0')
    return std::nullopt;
  const auto number = wholenumber(std::string_view(arg).substr(3));
  if (!number || *number < 1 || *number > platform::kLastComPort) return std::nullopt;
  return static_cast<int>(*number);
}

// Returns the optional type so that parseswitch can hand the result straight back; it is never
// empty.
std::optional<CommandLineError> invalidswitch(const std::string& arg) {
  return CommandLineError{"Invalid switch: " + arg + "\n"};
}

std::optional<CommandLineError> parseswitch(const std::string& arg, Options& options) {
  // A bare "/" or "-" has no letter; 0 matches no case and falls to the default, an invalid
  // switch.
  const char letter =
      arg.size() > 1 ? static_cast<char>(std::tolower(static_cast<unsigned char>(arg[1]))) : 0;
  std::string value = arg.size() > 2 ? arg.substr(2) : "";
  // The colon is optional: "/i:5" and "/i5" both leave "5".
  if (!value.empty() && value[0] == ':') value.erase(0, 1);
  switch (letter) {
    case 'o':
      options.oneuser = true;
      return std::nullopt;
    case 'd':
      options.doorway = true;
      return std::nullopt;
    case 'q':
      options.quiet = true;
      return std::nullopt;
    case '?':
      // The empty message still counts as an error, so the parse stops and only the usage text has
      // something to say.
      return CommandLineError{""};
    case 'i': {
      auto n = wholenumber(value);
      if (!n || *n < 1 || *n > 16) return invalidswitch(arg);
      options.irqoverride = static_cast<int>(*n);
      return std::nullopt;
    }
    case 'n': {
      if (value.empty()) {
        options.netpeer = 0;
        return std::nullopt;
      }
      auto n = wholenumber(value);
      // 0 is refused here because it already stands for every peer, which is what "/n" alone sets.
      if (!n || *n < 1 || *n > 9) return invalidswitch(arg);
      options.netpeer = static_cast<int>(*n);
      return std::nullopt;
    }
    case 'b':
      // A name too long for its field is refused rather than cut.
      if (value.empty() || value.size() > kConfigNameMax) return invalidswitch(arg);
      options.configfile = value;
      return std::nullopt;
    default:
      return invalidswitch(arg);
  }
}

}  // namespace

// Options set by earlier arguments stay set when a later one fails. When two arguments set the
// same option, the last wins.
std::optional<CommandLineError> parsecommandline(const std::vector<std::string>& args,
                                                 Options& options) {
  for (const std::string& arg : args) {
    if (!arg.empty() && (arg[0] == '/' || arg[0] == '-')) {
      if (auto error = parseswitch(arg, options)) return error;
      continue;
    }
    if (const auto port = comportname(arg)) {
      options.comport = *port;
      continue;
    }
    if (platform::equalnocase(arg, "LOCAL")) {
      options.comport = 0;
      options.local = true;
      options.oneuser = true;
      continue;
    }
    auto speed = wholenumber(arg);
    // The floor of 300 keeps small stray numbers from passing as a speed: "2400" is stored, "120"
    // is an invalid parameter.
    if (speed && *speed >= 300) {
      options.baudrate = *speed;
      continue;
    }
    return CommandLineError{"Invalid parameter: " + arg + "\n"};
  }
  return std::nullopt;
}

// COM2 gives 2F8 and IRQ 3, COM3 gives 3E8 and IRQ 4. Port 0 and ports above 4 get an empty
// address and IRQ 4, and a nonzero override replaces the IRQ in every case.
void settleport(Options& options, int comport) {
  static const char* const addresses[] = {"3F8", "2F8", "3E8", "2E8"};
  options.portaddress = (comport >= 1 && comport <= 4) ? addresses[comport - 1] : "";
  if (options.irqoverride != 0)
    options.irq = options.irqoverride;
  else
    options.irq = (comport == 2 || comport == 4) ? 3 : 4;
}

}  // namespace board
