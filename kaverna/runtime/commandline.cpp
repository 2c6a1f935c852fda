/*
 * Turns the door's arguments into a CommandLine in one left-to-right pass that stops at the first
 * word it cannot use. Words that look like switches are handled first, and the rest go to
 * dropkindof, which judges a path by its file name alone. Only a list read to its end sets ok, so
 * test it before using the other fields, which may be half filled otherwise.
 */
#include "kaverna/runtime/commandline.h"

#include <charconv>

namespace kaverna {
namespace {

constexpr int kIrqMin = 1;
constexpr int kIrqMax = 16;

// The value of "/i:n" or "/in"; 0 when it is no number from 1 to 16.
int irqvalue(std::string_view rest) {
  // The colon is optional, so ":5" and "5" both give 5. "5x" leaves end short of the text and "17"
  // is above kIrqMax, so both give 0.
  if (!rest.empty() && rest.front() == ':') rest.remove_prefix(1);
  int value = 0;
  const auto [end, problem] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (rest.empty() || rest.front() == '-' || rest.front() == '+' || problem != std::errc() ||
      end != rest.data() + rest.size() || value < kIrqMin || value > kIrqMax)
    return 0;
  return value;
}

}  // namespace

const std::string_view kUsageText =
    "Usage: KAVERNA [/i:#] [doorchainfile]\n"
    "\n"
    "The optional parameter [/i:#] sets a nonstandard IRQ (interrupt) number.\n"
    "\n"
    "[doorchainfile] is the path and filename of one of four door chain files:\n"
    "\n"
    "   Chain file      BBSes that use it\n"
    "   ------------    ----------------------------------------\n"
    "   DORINFO1.DEF    RBBS, QBBS, FoReM, TPB, T.A.G.\n"
    "   CALLINFO.BBS    Wildcat!\n"
    "   CHAIN.TXT       WWIV, Telegard\n"
    "   DOOR.SYS        Generic chain file used by various BBSes\n"
    "\n"
    "If [doorchainfile] is not specified, the program searches its directory\n"
    "and the directory above for one of the files.\n"
    "\n"
    "Examples: KAVERNA\n"
    "          KAVERNA C:\\BBS\\DORINFO1.DEF\n"
    "          KAVERNA ..\\CHAIN.TXT\n"
    "          KAVERNA /i:5 ..\\CHAIN.TXT\n"
    "\n";

CommandLine parsecommandline(std::span<const std::string_view> args) {
  CommandLine line;
  for (std::string_view arg : args) {
    // NOTE: a word with a second slash is a host path (/bbs/node1/DOOR.SYS), never a switch.
    const bool hostpath = arg.size() > 1 && arg.front() == '/' && arg.find('/', 1) != arg.npos;
    if (!arg.empty() && (arg.front() == '/' || arg.front() == '-') && !hostpath) {
      const std::string_view rest = arg.substr(1);
      // Leaves ok false and error empty, so a request for help ends like a failed parse without a
      // message.
      if (rest == "?") return line;
      if (!rest.empty() && (rest.front() == 'i' || rest.front() == 'I')) {
        line.irq = irqvalue(rest.substr(1));
        // A 0 falls through to the error below, so "/i" without a number is refused just as "/i:0"
        // is.
        if (line.irq != 0) continue;
      }
      line.error = "Invalid switch: " + std::string(arg) + "\n";
      return line;
    }
    // Tested before dropkindof, so a second path is refused whatever its name.
    if (!line.dropfile.empty()) {
      line.error = "ERROR: Too many parameters\n";
      return line;
    }
    line.kind = dropkindof(arg);
    if (line.kind == DropKind::None) {
      line.error = "ERROR: \"" + std::string(arg) + "\" is not a recognized door chain file.\n";
      return line;
    }
    line.dropfile = std::string(arg);
  }
  line.ok = true;
  return line;
}

}  // namespace kaverna
