/*
 * Runs doors, DOS command lines and transfer programs as child processes while the caller's line
 * is lent to them, and turns their outcome into messages and results. Most paths build an argument
 * vector and go through one helper that closes the port, runs the child and takes the line back;
 * programs that need a terminal of their own go through runonpty() instead. ctx.doors carries the
 * state between the layers: the door flag makes the helper write DOOR32.SYS, and the last exit
 * code is left there for the door code to report. A door's drop files are written before its child
 * starts and deleted after it ends.
 */
#include "board/doors/runexternal.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "board/doors/childline.h"
#include "board/doors/commandinterpreter.h"
#include "board/doors/dropfiles.h"
#include "board/sysop/ptyshell.h"
#include "board/system/context.h"
#include "platform/dospath.h"
#include "platform/signals.h"
#include "platform/spawn.h"
#include "platform/uniquefd.h"

namespace board {
namespace {

constexpr std::size_t kCommandLineMax = 259;
// The swapping path passes the line as one tail of at most 127 characters with "/C " counted in,
// which leaves 124.
constexpr std::size_t kSwapTailMax = 127 - 3;  // what fits after "/C "
constexpr std::size_t kSpawnWordsMax = 97;
constexpr int kInterpreterNotFound = 127;  // qarcmd's exit code for a program it cannot find

// Folds only the ASCII letters A to Z, so the result does not depend on the locale.
bool sameword(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// DOS names a program NAME.EXE, NAME.COM or NAME.BAT; here it is found as NAME too.
std::string withoutdosextension(std::string_view name) {
  // More than four characters are needed, so a name that is nothing but ".exe" does not become
  // empty. CHESS.EXE gives CHESS; an empty result means there is no such extension to drop.
  if (name.size() > 4 && name[name.size() - 4] == '.') {
    const std::string_view extension = name.substr(name.size() - 3);
    if (sameword(extension, "exe") || sameword(extension, "com") || sameword(extension, "bat"))
      return std::string(name.substr(0, name.size() - 4));
  }
  return {};
}

// A name with a directory in it is a DOS path; a bare name is looked for on PATH.
std::string hostprogram(std::string_view name) {
  // "chess" stays as it is for the search on PATH, while a name with a backslash, slash or colon,
  // such as C:\DOORS\CHESS, is turned into a host path.
  if (name.find_first_of("\\/:") == std::string_view::npos) return std::string(name);
  return platform::hostpath(name);
}

// Runs argv with the line lent to it; the port is closed around it.
// Where a child's own output goes: the board's screen as it is (doors draw
// their local view there), or shown by the board afterwards.
enum class ChildOutput { Screen, Local, Both };

// A private file for the child's output, removed with this.
class OutputFile {
 public:
  OutputFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qarbbs-out-XXXXXX").string();
    // mkstemp() creates the file and puts its real name in place of the X's. The descriptor is not
    // kept, as the child's output is directed to the file by name. When no file can be made path_
    // stays empty.
    if (!platform::UniqueFd(::mkstemp(pattern.data()))) return;
    path_ = pattern;
  }
  ~OutputFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  const std::string& path() const { return path_; }
  std::string text() const {
    // Opened anew at each call, so it has to be called after the child has ended to get all its
    // output.
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

// The child's output as data, never as a format; line ends as the terminal wants them.
void showoutput(Context& ctx, std::string_view text, ChildOutput where) {
  std::string shown;
  for (char c : text)
    if (c != '\r') shown += c;
  if (shown.empty()) return;
  // Both goes to the caller as well as the local screen, Local only to the local screen.
  if (where == ChildOutput::Both)
    ctx.term.printdata(shown);
  else
    ctx.term.printlocal("%s", {shown});
}

// The lending sequence: close the port for the child, describe the lent line to it, run it, then
// take the line back. Nothing may return between closeforchild() and reopenafterchild(), or the
// board would go on without its line. Captured output is shown only at the end, when the line is
// the board's again.
platform::ChildOutcome runwithline(Context& ctx, std::vector<std::string> argv,
                                   ChildOutput output = ChildOutput::Screen) {
  std::optional<OutputFile> captured;
  if (output != ChildOutput::Screen) captured.emplace();
  ChildLine held = closeforchild(ctx);
  // DOOR32.SYS names the descriptor of the line, which is known only once it has been lent, so it
  // is written here and not before.
  if (ctx.doors.indoor) writedoor32(ctx, held.lent.fd, held.lent.telnet);
  platform::ChildProgram program;
  if (captured) program.outputfile = captured->path();
  program.environment = childlineenvironment(NodeNumber{ctx.config.comport}, held.lent);
  program.inheritfd = held.lent.fd;
  // The lent descriptor is also watched while the child runs, so that a caller who hangs up is
  // noticed.
  program.watchfd = held.lent.fd;
  // A node told to stop ends its door too; the main loop then ends the call.
  program.stop = [] { return platform::terminationpending(); };
  // The name as given is kept, because argv[0] is replaced by its host form and the second try
  // below needs the original to drop the extension from.
  const std::string given = argv.empty() ? std::string() : argv[0];
  if (!argv.empty()) argv[0] = hostprogram(given);
  program.argv = argv;
  platform::ChildOutcome outcome = platform::runchild(program);
  // The second try happens only when the first found no such file: C:\DOORS\CHESS.EXE is then
  // tried as C:\DOORS\CHESS. Other errors are not retried, and the outcome of the second try
  // replaces the first.
  if (const std::string bare = withoutdosextension(given);
      !outcome.started && outcome.error == ENOENT && !bare.empty()) {
    program.argv[0] = hostprogram(bare);
    outcome = platform::runchild(program);
  }
  reopenafterchild(ctx, held);
  if (outcome.hungup) ctx.log.printtolog("caller hung up while a program ran\n");
  // A program that did not start, or whose caller hung up, leaves 0 here, so no exit code is
  // reported for it afterwards.
  ctx.doors.lastexitcode = outcome.started && !outcome.hungup ? outcome.exitcode : 0;
  if (captured && outcome.started) showoutput(ctx, captured->text(), output);
  return outcome;
}

// An unset COMSPEC reads as empty, which makes interpreterargs() start the program directly
// without an interpreter.
std::string comspec() {
  const char* value = std::getenv("COMSPEC");
  return value != nullptr ? value : "";
}

RunResult spawnfailure(Context& ctx, int error) {
  // There is only one error number here, so it fills both places of the message.
  ctx.term.printboth("Door Swapper error: errno = %d, _doserrno = %d\n", {error, error});
  switch (error) {
    case EINVAL:
      ctx.term.printboth("   invalid argument\n");
      break;
    case ENOENT:
      ctx.term.printboth("   so such file or directory\n");
      break;
    case E2BIG:
      ctx.term.printboth("   arg list too long\n");
      break;
    case ENOMEM:
      ctx.term.printboth("   not enough memory\n");
      break;
    default:
      break;
  }
  return error == ENOENT ? RunResult::NotFound : RunResult::CouldNotRun;
}

// Turns the host error into the DOS error code of the swapper's message: ENOENT becomes 2, EACCES
// and EPERM both 5, ENOMEM and E2BIG both 8. An error without a case keeps its own number and is
// shown as unexpected.
RunResult swapfailure(Context& ctx, int error) {
  int doscode = error;
  std::string_view reason;
  switch (error) {
    case EINVAL:
      doscode = 1, reason = "Bad function.\n";
      break;
    case ENOENT:
      doscode = 2, reason = "Program file not found.\n";
      break;
    case EACCES:
    case EPERM:
      doscode = 5, reason = "Access to program file denied.\n";
      break;
    case ENOMEM:
    case E2BIG:
      doscode = 8, reason = "Insufficient memory to run program.\n";
      break;
    case ENOEXEC:
      doscode = 11, reason = "Bad format.\n";
      break;
    default:
      break;
  }
  ctx.term.printboth("DOS EXEC call failed.  Error is %d: ", {doscode});
  if (reason.empty())
    ctx.term.printboth("Unexpected error code #%d (decimal).\n", {doscode});
  else
    ctx.term.printboth("%s", {reason});
  // Code 2 is the one that means the program is missing; callers use NotFound to word their
  // message differently from other failures.
  return doscode == 2 ? RunResult::NotFound : RunResult::CouldNotRun;
}

// Joins the parts by count alone, so an empty part still adds its space: "dir", "" and "/w" give
// "dir  /w" with two spaces, where joinparts() gives one. The line is passed on as a single tail,
// so with a COMSPEC only its first 124 characters reach the interpreter.
void calldosline(Context& ctx, const CommandParts& parts, ChildOutput output) {
  if (parts.count == 0) {
    ctx.term.printboth("Missing parameters to calldos or calldoornoswap in .mnu file\n\n");
    return;
  }
  std::string line(parts.first);
  if (parts.count >= 2) line += " " + std::string(parts.second);
  if (parts.count >= 3) line += " " + std::string(parts.third);
  if (line.size() > kCommandLineMax) line.resize(kCommandLineMax);
  // Can be empty only when there is a single, empty part, as each further part adds a space.
  if (line.empty()) return;
  runwithline(ctx, interpreterargs(comspec(), line, true), output);
}

}  // namespace

std::string joinparts(const CommandParts& parts) {
  std::string line(parts.first);
  if (parts.count >= 2 && !parts.second.empty()) line += " " + std::string(parts.second);
  if (parts.count >= 3 && !parts.third.empty()) line += " " + std::string(parts.third);
  if (line.size() > kCommandLineMax) line.resize(kCommandLineMax);
  return line;
}

std::vector<std::string> splitatspaces(std::string_view line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (;;) {
    const std::size_t space = line.find(' ', start);
    // Without a further space the difference is a very large count, which substr() cuts to the end
    // of the line. "a  b" gives a, an empty word and b; an empty line gives one empty word.
    words.emplace_back(line.substr(start, space - start));
    if (space == std::string_view::npos) return words;
    start = space + 1;
  }
}

std::vector<std::string> interpreterargs(std::string_view comspec, std::string_view line,
                                         bool tail) {
  // Without an interpreter the words themselves are the program and its arguments, and tail makes
  // no difference.
  if (comspec.empty()) return splitatspaces(line);
  std::vector<std::string> args{std::string(comspec), "/C"};
  if (tail) {
    args.emplace_back(line.substr(0, kSwapTailMax));
    return args;
  }
  for (std::string& word : splitatspaces(line)) args.push_back(std::move(word));
  return args;
}

// Returns Ran also when there was nothing to run, so that a menu line without parameters is not
// taken for a missing program. The mode picks both the form of the arguments and the set of
// messages on failure.
RunResult runexternal(Context& ctx, std::string_view mode, const CommandParts& parts) {
  if (parts.count == 0) {
    ctx.term.printboth("Missing parameters to calldoor in .mnu file\n\n");
    return RunResult::Ran;
  }
  const std::string line = joinparts(parts);
  if (line.empty()) return RunResult::Ran;
  const bool swap = sameword(mode, "swap");
  std::vector<std::string> argv = interpreterargs(comspec(), line, swap);
  // The spawner's argument vector holds COMSPEC, "/C" and 97 words.
  if (!swap && argv.size() > kSpawnWordsMax + 2) return spawnfailure(ctx, E2BIG);
  // The sysop's own command, from the console or the line, shows its output to the sysop.
  const ChildOutput output =
      sameword(mode, "SysopCommand") ? ChildOutput::Both : ChildOutput::Screen;
  platform::ChildOutcome outcome = runwithline(ctx, std::move(argv), output);
  // The interpreter itself ran, but found no program to start.
  if (outcome.started && outcome.exitcode == kInterpreterNotFound &&
      iscommandinterpreter(comspec())) {
    outcome.started = false;
    outcome.error = ENOENT;
  }
  if (outcome.started) return RunResult::Ran;
  return swap ? swapfailure(ctx, outcome.error) : spawnfailure(ctx, outcome.error);
}

// The caller must look at the result before exitcode: when the program does not start, exitcode
// stays 0 and lastexitcode is left as it was.
RunResult runexternal(Context& ctx, const ProtocolProgram& protocol, int& exitcode) {
  exitcode = 0;
  OutputFile messages;
  const PtyOutcome outcome = runonpty(ctx,
                                      PtyProgram{.argv = protocol.argv,
                                                 .directory = protocol.directory,
                                                 .environment = protocol.environment,
                                                 .errorfile = messages.path()},
                                      PtyMode::Protocol);
  // Its last lines of progress, for the sysop.
  constexpr std::size_t kShownTail = 1000;
  const std::string text = messages.text();
  std::string tail = text.size() > kShownTail ? text.substr(text.size() - kShownTail) : text;
  // Progress displays go back to the line start with a lone CR and overwrite themselves; as line
  // feeds the successive states appear one below the other.
  for (char& c : tail)
    if (c == '\r') c = '\n';
  if (!tail.empty()) ctx.term.printlocal("%s", {tail});
  // What the caller's program sent after the transfer ended is no keys.
  ctx.term.discardcallerinput();
  if (!outcome.started)
    return outcome.error == ENOENT ? RunResult::NotFound : RunResult::CouldNotRun;
  // A hangup must not look like success: hung up with exit code 0 becomes 1, while a code such as
  // 5 is kept.
  exitcode = outcome.hungup && outcome.exitcode == 0 ? 1 : outcome.exitcode;
  ctx.doors.lastexitcode = exitcode;
  return RunResult::Ran;
}

// The caller hears of a door that failed, not only the local screen.
void reportdoorend(Context& ctx, int exitcode, bool hungup) {
  // 127 is left out because runexternal() and rundoorstdio() treat it as a missing program and
  // have their own message for that.
  if (exitcode == 0 || hungup || exitcode == kInterpreterNotFound) return;
  ctx.term.printboth("\nThe door ended with an error (exit code %d).\n", {exitcode});
}

// Brackets the child with everything a door needs: drop files, saved cursor shape, log lines and
// the indoor flag. Once the parameters are there no path returns early, so the flag is cleared and
// the drop files deleted whatever the door did.
void rundoor(Context& ctx, std::string_view mode, const CommandParts& parts, bool direct) {
  if (parts.count == 0) {
    ctx.term.printboth("Missing parameters to calldoor in .mnu file\n\n");
    return;
  }
  writedropfiles(ctx);
  const platform::CursorShape cursor =
      ctx.console ? ctx.console->cursorshape() : platform::CursorShape::Underline;
  ctx.log.printtolog("enter door %s %s %s\n", {parts.first, parts.second, parts.third});
  // Flushed before the door starts, so the log shows which door was entered even if the board does
  // not get control back.
  ctx.log.flushlog();
  // Makes runwithline() write DOOR32.SYS, so it must be set before the child is run.
  ctx.doors.indoor = true;
  // Reset because a path that runs nothing does not set it, and the report below would then show
  // the code of an earlier program.
  ctx.doors.lastexitcode = 0;
  if (direct) {
    calldosline(ctx, parts, ChildOutput::Screen);
  } else if (runexternal(ctx, mode, parts) == RunResult::NotFound) {
    // A menu may name a door before its program is put in place.
    ctx.term.printboth("\nThis door is not installed on the board yet (");
    ctx.term.printdata(parts.first);
    ctx.term.printboth(" is missing).\n\n");
  }
  ctx.doors.indoor = false;
  // The hangup needs no passing on: runwithline() has already set the code to 0 in that case, and
  // 0 is not reported.
  reportdoorend(ctx, ctx.doors.lastexitcode, false);
  ctx.log.printtolog("exit door\n");
  ctx.log.flushlog();
  if (ctx.console) ctx.console->setcursorshape(cursor);
  deletedropfiles(ctx);
}

// Here the board keeps the line and passes the data between caller and door itself, so
// runwithline() is not used and the indoor flag is not set; DOOR32.SYS is written directly, with
// no descriptor to offer.
void rundoorstdio(Context& ctx, const CommandParts& parts) {
  if (parts.count == 0) {
    ctx.term.printboth("Missing parameters to calldoor in .mnu file\n\n");
    return;
  }
  writedropfiles(ctx);
  writedoor32(ctx, -1, false);
  ctx.log.printtolog("enter door %s %s %s\n", {parts.first, parts.second, parts.third});
  ctx.log.flushlog();
  const std::string line = joinparts(parts);
  PtyOutcome outcome = runonpty(ctx, interpreterargs(comspec(), line, false), PtyMode::Door);
  // The same conversion as in runexternal(), needed again because the terminal path has its own
  // outcome type.
  if (outcome.started && outcome.exitcode == kInterpreterNotFound &&
      iscommandinterpreter(comspec())) {
    outcome.started = false;
    outcome.error = ENOENT;
  }
  if (!outcome.started)
    spawnfailure(ctx, outcome.error);
  else
    reportdoorend(ctx, outcome.exitcode, outcome.hungup);
  if (ctx.port && !ctx.term.locallogon()) ctx.port->flushrx();  // keys the door never read
  ctx.log.printtolog("exit door\n");
  ctx.log.flushlog();
  deletedropfiles(ctx);
}

// As a DOS command's output went to the console, it is shown on the local screen.
void calldos(Context& ctx, const CommandParts& parts) {
  calldosline(ctx, parts, ChildOutput::Local);
}

// Starts the program directly without an interpreter, so each part stays one argument: a second
// part "a b" is not split, and an empty part is passed on as an empty argument.
void callexe(Context& ctx, const CommandParts& parts) {
  std::vector<std::string> argv{std::string(parts.first)};
  if (parts.count >= 2) argv.emplace_back(parts.second);
  if (parts.count >= 3) argv.emplace_back(parts.third);
  const platform::ChildOutcome outcome = runwithline(ctx, std::move(argv));
  // Failure covers both a program that never started and one that ended with a non-zero exit code.
  ctx.xfer.xferfailed = !outcome.started || outcome.exitcode != 0;
}

}  // namespace board
