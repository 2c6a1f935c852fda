#include "board/callwait/midnightevent.h"

#include "board/lifecycle.h"

namespace board {

void midnightevent(Context& ctx) {
  const MidnightHooks& hooks = ctx.call.midnight;
  if (ctx.config.midnightevent.empty() || !hooks.takeday || !hooks.run) return;
  // Each node re-reads the stored day before it takes the event, so it runs once a day.
  if (!hooks.takeday(ctx.clock.local().day)) return;
  ctx.term.printlocal("Running midnight event: %s\n", {ctx.config.midnightevent});
  hooks.run(ctx.config.midnightevent);
  ctx.console->setcursorshape(platform::CursorShape::Underline);
  ctx.log.flushlog();
  // Even a failed event counts as run: the day is stored already.
  restartprogram(ctx);
}

}  // namespace board
