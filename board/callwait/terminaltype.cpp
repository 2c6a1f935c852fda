#include "board/callwait/terminaltype.h"

#include <algorithm>

#include "board/callwait/modemio.h"

namespace board {
namespace {

// A telnet client answers within two round trips; one that never does (a raw
// TCP client) is not kept waiting long.
constexpr std::int64_t kTerminalTypeWaitMs = 2000;
// After a wake-up that settled nothing (a key or a byte that stays waiting),
// the next look comes a little later, so the wait cannot spin.
constexpr std::int64_t kLookAgainMs = 10;

}  // namespace

void learnterminal(Context& ctx) {
  ctx.call.terminalcharset.reset();
  if (!ctx.port) return;
  const std::int64_t end = ctx.clock.millis() + kTerminalTypeWaitMs;
  platform::TerminalType type = ctx.port->terminaltype();
  while (!type.settled && ctx.port->carrier() && ctx.clock.millis() < end) {
    waitevent(ctx, end);
    type = ctx.port->terminaltype();
    if (type.settled) break;
    ctx.clock.sleep(std::clamp<std::int64_t>(end - ctx.clock.millis(), 0, kLookAgainMs));
    type = ctx.port->terminaltype();
  }
  ctx.call.terminalcharset = line::charsetforterminal(type.name);
  if (ctx.call.terminalcharset) ctx.term.setcharset(*ctx.call.terminalcharset);
}

}  // namespace board
