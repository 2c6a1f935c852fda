// A program on a pseudo-terminal joined to the caller's line: what the
// caller types goes to it, what it writes goes to the caller (the port does
// the telnet framing). It ends when it exits or when the call ends.
#pragma once

#include <string>
#include <vector>

namespace board {

struct Context;

struct PtyOutcome {
  bool started = false;
  int error = 0;        // errno when no terminal or program could be had
  bool hungup = false;  // the call ended while the program ran
  int exitcode = 0;     // the program's own
};

// How the terminal is joined: a shell gets a cooked terminal and the caller's
// Enter as one new line; a door gets a raw one, every byte as the caller sent
// it, and what it shows is mirrored on the local screen; a transfer protocol
// gets a raw one too, with nothing mirrored (its bytes are no text).
enum class PtyMode { Shell, Door, Protocol };

// A program for the terminal and where it runs.
struct PtyProgram {
  std::vector<std::string> argv;
  std::string directory;                 // host path it starts in; empty: the board's own
  std::vector<std::string> environment;  // "NAME=value" set over the inherited ones
  std::string errorfile;                 // takes its standard error; empty: the terminal
};

PtyOutcome runonpty(Context& ctx, const std::vector<std::string>& argv,
                    PtyMode mode = PtyMode::Shell);
PtyOutcome runonpty(Context& ctx, const PtyProgram& program, PtyMode mode);

}  // namespace board
