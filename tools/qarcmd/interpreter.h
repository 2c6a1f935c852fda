// One command line of the board's command interpreter: a built-in DOS command
// or a program started with an argument vector (never a host shell), with its
// output or input redirected to files inside the board's own directories.
#pragma once

#include <string>
#include <string_view>

namespace qarcmd {

// The exit code of a program that could not be found: the board tells its
// caller that the program or command interpreter was not found.
inline constexpr int kNotFound = 127;

// The host path a redirection may write to or read from: NUL is the null
// device; anything else must lie inside the current directory's tree and be
// no symbolic link. Empty when it may not.
std::string redirectiontarget(std::string_view dospath);

// Runs the line; a program replaces this process (so it keeps the process
// group the board watches). Returns an exit code only for what runs here.
int runcommandline(std::string_view line);

}  // namespace qarcmd
