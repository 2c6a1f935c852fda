// Signals as flags: handlers only record what arrived; the program acts on them
// from its main loop, where saving the user and removing files is safe.
#pragma once

namespace platform {

// SIGPIPE ignored; SIGINT, SIGHUP and SIGTERM recorded.
void installsignalflags();
// Back to default dispositions (for a child about to exec).
void defaultsignals();

// Each returns whether the signal arrived since the last call, and clears it.
bool takeinterrupt();    // SIGINT (Ctrl-Break)
bool taketermination();  // SIGHUP or SIGTERM
// Whether SIGHUP or SIGTERM arrived, leaving the flag for the main loop.
bool terminationpending();

}  // namespace platform
