// How a run of qarbbs ends: the exit handler that saves what the call changed,
// the restart that starts a fresh copy for the next call, and the plain exit.
#pragma once

#include <string>
#include <vector>

namespace board {

struct Context;

// Runs once; later calls return at once.
void exithandler(Context& ctx);

// Hangs up a caller who is online, closes the line, runs the exit handler and exits.
[[noreturn]] void exitprogram(Context& ctx, int code);

// The end of every call, run once by runprogram after the call has unwound:
// exit in one-user mode, otherwise start again.
[[noreturn]] void restartprogram(Context& ctx);

// The argument list of the restart: the original one without any argument whose
// second character is "q" or "Q", plus "/q" while local video is off.
std::vector<std::string> restartarguments(const std::vector<std::string>& args, bool localvideooff);

// Looks at the signal flags: Ctrl-Break ends the run (or, while exiting, only
// sets the break flag); a hang-up or termination request ends the call.
void pollsignals(Context& ctx);

// Ctrl-Break, from SIGINT or a Ctrl-C at the local keyboard.
void ctrlbreak(Context& ctx);

}  // namespace board
