// Starting other programs: doors with their drop files, command lines from
// menu files and programs with arguments. Every child runs synchronously with
// the caller's line lent to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace board {

struct Context;

// The three text parts of a command, as many present as count says.
struct CommandParts {
  std::string_view first, second, third;
  int count = 0;
};

// runexternal's results.
enum class RunResult { Ran = 0, CouldNotRun = 1, NotFound = 2 };

// The present parts joined with single spaces (at most 259 characters).
std::string joinparts(const CommandParts& parts);
// The command line cut at every space: two spaces give an empty word.
std::vector<std::string> splitatspaces(std::string_view line);
// The argument vector that runs line: COMSPEC /C and the line's words (or the
// line whole as one tail when tail is set); the words alone, to be started
// directly, when there is no COMSPEC.
std::vector<std::string> interpreterargs(std::string_view comspec, std::string_view line,
                                         bool tail);

// Runs the joined parts through the command interpreter; mode "swap" (any
// case) takes the swapper's path and messages, every other word the swapping
// spawner's.
RunResult runexternal(Context& ctx, std::string_view mode, const CommandParts& parts);
// A transfer protocol program: argv[0] is the host path of a program found
// on PATH, started directly (no interpreter) in directory on a terminal joined
// to the caller's line. Its standard error goes to the local screen only.
struct ProtocolProgram {
  std::vector<std::string> argv;
  std::string directory;                 // host path
  std::vector<std::string> environment;  // "NAME=value"
};
// Ran when the program started; exitcode then holds its exit status (non-zero
// also when the caller hung up while it ran).
RunResult runexternal(Context& ctx, const ProtocolProgram& program, int& exitcode);

// Writes the drop files, runs the door (direct: through the system call as
// calldos does) and deletes the drop files again.
void rundoor(Context& ctx, std::string_view mode, const CommandParts& parts, bool direct);
// A door on a terminal of its own (standard input and output), joined to the
// caller by the board: the drop files as for rundoor, DOOR32.SYS saying comm type 0.
void rundoorstdio(Context& ctx, const CommandParts& parts);
// A command line through the command interpreter, no drop files, no result.
void calldos(Context& ctx, const CommandParts& parts);
// first as a program found on PATH with second and third as its own
// arguments; xferfailed tells whether it failed.
void callexe(Context& ctx, const CommandParts& parts);

}  // namespace board
