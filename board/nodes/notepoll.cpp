/*
 * While the menu waits for a key, the caller's notes are shown as they arrive and the prompt is
 * repeated below them.
 */
#include "board/nodes/notepoll.h"

#include "board/menu/menucycle.h"
#include "board/nodes/nodefiles.h"
#include "board/system/context.h"

namespace board {

std::int64_t nextnotepoll(std::int64_t since, std::int64_t now) {
  const std::int64_t waited = now - since;
  // Under 30 seconds since the last note the next look is 2 seconds away, under 300 seconds 5,
  // after that 120.
  if (waited < 30000) return now + 2000;
  if (waited < 300000) return now + 5000;
  return now + 120000;
}

int waitformenukey(Context& ctx) {
  if (!hasnodedirectory(ctx) || ctx.term.keypending() || ctx.user.usernumber == kNoUser)
    return ctx.term.getkey();
  std::int64_t since = ctx.clock.millis();
  std::int64_t due = since;
  KeyWaitPoll poll(ctx.term, [&](std::int64_t now) {
    if (now < due) return due;
    if (shownodemessages(ctx)) {
      ctx.term.printboth("\n");
      menu::showprompt(ctx);
      // A note shown brings back the quick looks.
      since = now;
    }
    due = nextnotepoll(since, now);
    return due;
  });
  return ctx.term.getkey();
}

}  // namespace board
