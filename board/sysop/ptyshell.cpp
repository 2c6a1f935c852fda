/*
 * Runs a program on a pseudo-terminal and lets a bridge carry bytes between it and the caller's
 * port. The mode decides how the terminal treats input, whether output is mirrored locally and
 * whether the last output is kept. Failures before the start come back as an errno value with
 * started still false.
 */
#include "board/sysop/ptyshell.h"

#include <cerrno>
#include <functional>
#include <string_view>

#include "board/system/context.h"
#include "platform/pseudoterminal.h"
#include "platform/ptybridge.h"
#include "platform/signals.h"
#include "platform/spawn.h"

namespace board {

PtyOutcome runonpty(Context& ctx, const std::vector<std::string>& argv, PtyMode mode) {
  return runonpty(ctx, PtyProgram{.argv = argv}, mode);
}

PtyOutcome runonpty(Context& ctx, const PtyProgram& what, PtyMode mode) {
  PtyOutcome outcome;
  platform::Port* port = ctx.term.port();
  // Without a port there is no line to join, as when no caller is connected through one.
  if (port == nullptr) {
    outcome.error = ENOTTY;
    return outcome;
  }
  auto pty = platform::PseudoTerminal::open(port->windowsize(), mode == PtyMode::Shell
                                                                    ? platform::TerminalMode::Cooked
                                                                    : platform::TerminalMode::Raw);
  if (!pty) {
    outcome.error = pty.error();
    return outcome;
  }
  // Text the board still holds goes out before the program's own output can follow it.
  ctx.term.flushline();
  // The board's main thread waits for the child meanwhile: the bridge has the screen.
  platform::PtyBridgeOptions options;
  if (mode == PtyMode::Door) {
    options.mirror = [&ctx](std::string_view text) {
      ctx.screen.conwrite(text);
      ctx.console->present(false);
    };
  } else if (mode == PtyMode::Shell) {
    options.enter = platform::EnterKey::DropLfAfterCr;
  }
  platform::PtyBridge bridge(*pty, *port, std::move(options));
  platform::ChildProgram program;
  program.argv = what.argv;
  program.terminal = pty->childterminal();
  program.directory = what.directory;
  program.environment = what.environment;
  program.errorfile = what.errorfile;
  // A protocol's last word must not be flushed away before the caller has it.
  program.keepoutput = mode == PtyMode::Protocol;
  // Ends the child when the caller is gone or the board itself is told to stop. It refers to the
  // bridge, which outlives the run.
  program.stop = [&bridge] { return bridge.carrierlost() || platform::terminationpending(); };
  const platform::ChildOutcome child = platform::runchild(program);
  // The bridge is finished before its carrier state is read for the outcome.
  bridge.finish();
  outcome.started = child.started;
  outcome.error = child.error;
  outcome.exitcode = child.exitcode;
  outcome.hungup = bridge.carrierlost();
  if (outcome.hungup) ctx.log.printtolog("caller hung up while a program ran\n");
  return outcome;
}

}  // namespace board
