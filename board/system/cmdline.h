// The qarbbs command line: port, speed and switches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace board {

struct Options {
  bool oneuser = false;     // take one call and exit (/o, also LOCAL)
  bool doorway = false;     // the call is already connected (/d)
  bool quiet = false;       // local video starts off (/q)
  bool local = false;       // LOCAL: local logon, no serial port
  int irqoverride = 0;      // /i:#, 1..16; 0 = the port's default
  int irq = 4;              // the override, else 3 for COM2/COM4, 4 for the others
  std::string portaddress;  // "3F8" ... for COM1..COM4, empty otherwise
  std::string configfile = "bbs.ini";
  std::optional<int> comport;            // when the command line names one (0 = LOCAL)
  std::optional<std::int64_t> baudrate;  // when the command line names one
  std::optional<int> netpeer;            // /n[:#]: call the peers (0 = every one), then exit
};

inline constexpr std::size_t kConfigNameMax = 36;

struct CommandLineError {
  std::string message;  // "Invalid parameter: 120\n" and the like; empty for /?
};

extern const char* const kUsageText;

// Parses the arguments after the program name. On error the caller prints the
// message and the usage text and exits with code 1.
std::optional<CommandLineError> parsecommandline(const std::vector<std::string>& args,
                                                 Options& options);

// The IRQ and port address that follow from the port and the /i: override.
void settleport(Options& options, int comport);

}  // namespace board
