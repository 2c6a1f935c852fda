#include "board/sysop/ptyshell.h"

#include <cerrno>
#include <functional>
#include <string_view>

#include "board/system/context.h"
#include "platform/pseudoterminal.h"
#include "platform/ptybridge.h"
#include "platform/signals.h"
#include "platform/spawn.h"
#include "platform/streampair.h"

namespace board {
namespace {

// Runs the child with end joined to the caller's line until it ends.
PtyOutcome bridged(Context& ctx, platform::ChildEnd& end, platform::ChildProgram program,
                   platform::PtyBridgeOptions options) {
  PtyOutcome outcome;
  ctx.term.flushline();
  // The board's main thread waits for the child meanwhile: the bridge has the screen.
  platform::PtyBridge bridge(end, *ctx.term.port(), std::move(options));
  program.stop = [&bridge] { return bridge.carrierlost() || platform::terminationpending(); };
  const platform::ChildOutcome child = platform::runchild(program);
  bridge.finish();
  outcome.started = child.started;
  outcome.error = child.error;
  outcome.exitcode = child.exitcode;
  outcome.hungup = bridge.carrierlost();
  if (outcome.hungup) ctx.log.printtolog("caller hung up while a program ran\n");
  return outcome;
}

}  // namespace

PtyOutcome runonpty(Context& ctx, const std::vector<std::string>& argv, PtyMode mode) {
  return runonpty(ctx, PtyProgram{.argv = argv}, mode);
}

PtyOutcome runonpty(Context& ctx, const PtyProgram& what, PtyMode mode) {
  PtyOutcome outcome;
  platform::Port* port = ctx.term.port();
  if (port == nullptr) {
    outcome.error = ENOTTY;
    return outcome;
  }
  platform::ChildProgram program;
  program.argv = what.argv;
  program.directory = what.directory;
  program.environment = what.environment;
  program.errorfile = what.errorfile;
  // A transfer protocol flushes its terminal as it ends, which would lose its
  // last bytes on their way to the caller: it gets a socket instead.
  if (mode == PtyMode::Protocol) {
    auto stream = platform::StreamPair::open();
    if (!stream) {
      outcome.error = stream.error();
      return outcome;
    }
    program.streamfd = stream->childfd();
    return bridged(ctx, *stream, std::move(program), {});
  }
  auto pty = platform::PseudoTerminal::open(port->windowsize(), mode == PtyMode::Shell
                                                                    ? platform::TerminalMode::Cooked
                                                                    : platform::TerminalMode::Raw);
  if (!pty) {
    outcome.error = pty.error();
    return outcome;
  }
  platform::PtyBridgeOptions options;
  if (mode == PtyMode::Door) {
    options.mirror = [&ctx](std::string_view text) {
      ctx.screen.conwrite(text);
      ctx.console->present(false);
    };
  } else if (mode == PtyMode::Shell) {
    options.enter = platform::EnterKey::DropLfAfterCr;
  }
  program.terminal = pty->childterminal();
  return bridged(ctx, *pty, std::move(program), std::move(options));
}

}  // namespace board
