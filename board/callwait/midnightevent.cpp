#include "board/callwait/midnightevent.h"

#include "board/system/context.h"

namespace board {

bool midnightevent(Context& ctx) {
  const CallHooks& hooks = ctx.call.hooks;
  if (ctx.config.midnightevent.empty() || !hooks.takemidnightday || !hooks.rundoor) return false;
  // Each node re-reads the stored day before it takes the event, so it runs once a day.
  if (!hooks.takemidnightday(ctx.clock.local().day)) return false;
  ctx.term.printlocal("Running midnight event: %s\n", {ctx.config.midnightevent});
  hooks.rundoor(ctx.config.midnightevent);
  ctx.console->setcursorshape(platform::CursorShape::Underline);
  ctx.log.flushlog();
  // Even a failed event counts as run: the day is stored already.
  ctx.term.endcall(line::CallEnd::Restart);
  return true;
}

}  // namespace board
