#include "board/callwait/hangupmodem.h"

#include <algorithm>

#include "board/callwait/modemio.h"
#include "board/callwait/resultcode.h"
#include "board/callwait/statusbar.h"
#include "board/system/context.h"

namespace board {
namespace {

constexpr std::int64_t kDrainMs = 8000;

constexpr std::int64_t kBuiltinHangupMs = 1000;

bool carrier(Context& ctx) {
  return ctx.port && ctx.port->carrier();
}

// The telnet line's own modem hangs up on the DTR drop at once and needs none
// of the guard times: the next caller is answered that much sooner.
void hangupbuiltin(Context& ctx) {
  if (carrier(ctx)) {
    ctx.port->drain(kDrainMs);
    ctx.port->setdtr(false);
    const std::int64_t end = ctx.clock.millis() + kBuiltinHangupMs;
    // Short steps: the drop may land between a look at the carrier and the wait.
    while (carrier(ctx) && ctx.clock.millis() < end)
      waitevent(ctx, std::min(end, ctx.clock.millis() + 5));
    showcarrierfield(ctx);
  }
  ctx.port->setspeed(portspeed(ctx.config.baudrate));
  ctx.port->setdtr(true);
  ctx.term.printmodem("AT S0=0 H\r");
  waitforok(ctx, 300, WaitKeys::None);
  ctx.port->setdtr(false);
}

}  // namespace

void hangupmodem(Context& ctx) {
  if (!ctx.port) return;
  if (ctx.port->builtinmodem()) {
    hangupbuiltin(ctx);
    return;
  }
  if (carrier(ctx)) {
    ctx.port->drain(kDrainMs);
    ctx.clock.sleep(100);
    if (carrier(ctx)) ctx.port->setdtr(false);
    ctx.clock.sleep(50);
    if (carrier(ctx)) {
      ctx.clock.sleep(1050);
      if (carrier(ctx)) {
        // The escape character is 1 (the third init string sets it).
        modemsend(ctx, "\x01\x01\x01");
        ctx.clock.sleep(1050);
        showcarrierfield(ctx);
      }
    }
  }
  ctx.clock.sleep(50);
  ctx.port->setspeed(portspeed(ctx.config.baudrate));
  ctx.clock.sleep(450);
  showcarrierfield(ctx);
  ctx.port->setdtr(true);
  ctx.clock.sleep(50);
  ctx.term.printmodem("AT S0=0 H\r");
  showmodem(ctx, 300, WaitKeys::None);
  ctx.port->setdtr(false);
}

}  // namespace board
