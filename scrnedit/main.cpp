/*
 * Reads the command line, checks that there is a keyboard, and runs the App on the console until
 * it returns. Keys reach the App through the function made by terminalkeys(), which yields nothing
 * once termination is requested.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/signals.h"
#include "scrnedit/app.h"

namespace {

constexpr std::string_view kUsage =
    "usage: scrnedit [--printer FILE] [file | '*.*']\n"
    "  file       the text to edit (a new text of that name when it does not exist)\n"
    "  *.*        start with the file chooser (quote it so the shell leaves it alone)\n"
    "  --printer  where printed lines go (default: $SCRNEDIT_PRINTER)\n";

int usage(int code) {
  std::fputs(std::string(kUsage).c_str(), code == 0 ? stdout : stderr);
  return code;
}

// Keys from the terminal; the wait blocks on the keyboard's descriptor.
scrnedit::KeySource terminalkeys(platform::Console& console) {
  // The lambda holds the console by reference, so the console must outlive it. Keys already
  // waiting are returned before the termination flag is looked at.
  return [&console]() -> std::optional<platform::KeyPair> {
    for (;;) {
      if (auto key = console.readkey()) return key;
      if (platform::taketermination()) return std::nullopt;
      const int fd = console.keyfd();
      // A signal that lands just before the wait is still seen within a second.
      platform::systemclock().waitreadable(std::span<const int>(&fd, 1), 1000);
    }
  };
}

}  // namespace

int main(int argc, char** argv) {
  scrnedit::Settings settings;
  // The environment is read first so that a --printer option overrides it.
  if (const char* printer = std::getenv("SCRNEDIT_PRINTER")) settings.printer = printer;
  std::string argument;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return usage(0);
    if (arg == "--printer" || arg == "-p") {
      // An option at the end of the line has no value to take, so it ends in the usage text.
      if (++i == argc) return usage(1);
      settings.printer = argv[i];
    } else if (arg.starts_with("--printer=")) {
      // 10 is the length of "--printer=", so what remains is the file name.
      settings.printer = std::string(arg.substr(10));
    } else if (argument.empty()) {
      argument = arg;
    } else {
      return usage(1);
    }
  }
  // Tested before the console is opened, so the message goes to the plain terminal.
  if (argument.size() > scrnedit::kMaxNameLength) {
    std::fprintf(stderr, "scrnedit: a file name has at most %zu characters\n",
                 scrnedit::kMaxNameLength);
    return 1;
  }
  platform::installsignalflags();
  auto console = platform::Console::open();
  if (!console->haskeyboard()) {
    std::fputs("scrnedit: needs a terminal\n", stderr);
    return 1;
  }
  scrnedit::App app(*console, terminalkeys(*console), platform::systemclock(), settings);
  app.run(argument);
  return 0;
}
