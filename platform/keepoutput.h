// A program on a pseudo-terminal that the board relays to the caller may
// flush its terminal's output when it ends (lrzsz's sz waits for its output to
// drain and then flushes). On a serial line the wait made sure nothing was
// left to flush; on a pseudo-terminal it does not wait, and the flush throws
// away the program's last bytes (ZMODEM's "OO") before the board could read
// them. A program started under this guard has such flushes ignored.
#pragma once

#include <functional>

namespace platform {

// Runs start (which starts the child) on a thread of its own that carries the
// guard, so the child inherits it and the board itself does not. The guard
// needs the kernel's seccomp filters; without them start runs unguarded.
void startkeepingoutput(const std::function<void()>& start);

}  // namespace platform
