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
};

PtyOutcome runonpty(Context& ctx, const std::vector<std::string>& argv);

}  // namespace board
