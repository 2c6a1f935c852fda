// The games the casino lists but does not run yet.
#include "board/casino/casinocommands.h"
#include "board/system/context.h"

namespace board::casino {

void closedgamecommand(Context& ctx, const CommandCall&) {
  constexpr int kClosedItem = 106;
  ctx.term.printtext(kClosedItem);
}

}  // namespace board::casino
