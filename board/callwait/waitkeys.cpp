/*
 * Handles the sysop's extended keys while the board waits for a call. Help, status bar and capture
 * go on to the handler used during calls; leaving and logging on locally both send the modem a
 * command, give it a moment, and then drain and close the line.
 */
#include "board/callwait/waitkeys.h"

#include "board/callwait/modemio.h"
#include "board/callwait/statusbar.h"
#include "board/callwait/sysopkey.h"
#include "board/system/context.h"
#include "board/system/lifecycle.h"

namespace board {
namespace {

constexpr std::int64_t kDrainMs = 8000;
constexpr std::int64_t kShortDrainMs = 1000;

void closeline(Context& ctx, std::int64_t drain_ms) {
  if (!ctx.port) return;
  ctx.port->drain(drain_ms);
  ctx.port->close();
  // The terminal lets go of the port before it is destroyed, or it would be left with a dangling
  // pointer.
  ctx.term.setport(nullptr);
  ctx.port.reset();
}

}  // namespace

bool callwaitkey(Context& ctx, std::uint8_t scan) {
  namespace sc = platform::scan;
  if (scan == sc::F1 || scan == sc::altletter('z') || scan == sc::F9 || scan == sc::F10) {
    sysopkey(ctx, scan);
    return false;
  }
  if (scan == sc::altletter('x')) {
    // The modem must not answer while nobody runs the board.
    ctx.term.printmodem("AT S0=0 H0\r");
    ctx.clock.sleep(300);
    closeline(ctx, kDrainMs);
    exitprogram(ctx, 0);
  }
  if (scan == sc::F8) {
    ctx.term.printmodem("%s\r", {ctx.config.modemdontanswer});
    ctx.clock.sleep(300);
    closeline(ctx, kShortDrainMs);
    // The number is kept before comport goes to 0, the value that marks a local call.
    ctx.call.lineport = ctx.config.comport;
    ctx.config.comport = 0;
    ctx.term.setlocallogon(true);
    // The wait screen's keys mean nothing during the sysop's own call.
    ctx.call.keyhelp.clear();
    drawkeyhelp(ctx);
    return true;
  }
  return false;
}

}  // namespace board
