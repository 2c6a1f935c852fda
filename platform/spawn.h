// Starting programs: the restart at the end of a call replaces the running
// program with a fresh copy of its own file, in the directory it started in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace platform {

// Remembers the start directory (as a descriptor) and the program's own file.
// Call once, first thing in main.
void rememberstart(const char* argv0);
// The same with the program's file named by the caller (a test names one that
// cannot run).
void rememberstartfile(const std::string& ownfile);

// The host path of the running program's own file; empty when unknown.
std::string ownprogramfile();

// The program of that bare name in a directory of PATH, as a host path; only
// absolute entries count, so the current directory is never searched. Empty
// when none holds an executable regular file of the name.
std::string findonpath(std::string_view name);

// Changes back to the start directory through the kept descriptor.
Status returntostartdir();

// Replaces the program with its own file run with args (args[0] is the program
// name). Returns only on failure: what failed, with errno also set.
[[nodiscard]] Failure restartself(const std::vector<std::string>& args);

// A child program run synchronously: in its own process group with default
// signals, the board's standard output as its own, and one descriptor (the
// caller's line) inherited under its own number.
struct ChildProgram {
  std::vector<std::string> argv;         // argv[0] names the program
  bool searchpath = true;                // a name without a slash is looked for on PATH
  std::vector<std::string> environment;  // "NAME=value" set over the inherited ones
  int inheritfd = -1;                    // kept open in the child
  // Watched while the child runs: when the far end hangs up the child's group
  // gets SIGHUP, then SIGKILL after grace_ms.
  int watchfd = -1;
  std::int64_t grace_ms = 5000;
  // Asked now and then while the child runs; true ends it the same way
  // (the board was told to stop).
  std::function<bool()> stop;
  // A terminal device (a pty's slave) that becomes the child's standard
  // input, output and error and its controlling terminal, in a session of its
  // own; empty: the board's own standard streams.
  std::string terminal;
  // Without a terminal: a file that takes the child's standard output and
  // error instead of the board's, so the board can show them itself.
  std::string outputfile;
  // With a terminal: a file that takes the child's standard error instead,
  // so its messages never reach the terminal's far end.
  std::string errorfile;
  // The directory the child starts in (a host path); empty: the board's own.
  std::string directory;
  // With a terminal the board relays: the child's flushes of its output are
  // ignored, so its last bytes still reach the caller (see keepoutput.h).
  bool keepoutput = false;
};

struct ChildOutcome {
  bool started = false;
  int error = 0;        // errno when the program could not be started
  int exitcode = 0;     // the program's exit code; 128 + signal when a signal ended it
  bool hungup = false;  // the watched line hung up while it ran
};

ChildOutcome runchild(const ChildProgram& program);

}  // namespace platform
