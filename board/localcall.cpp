#include "board/localcall.h"

#include "board/lifecycle.h"

namespace board {

void waitforcall(Context& ctx) {
  if (ctx.options.local || ctx.config.comport == 0) {
    ctx.term.locallogon = true;
    ctx.config.comport = 0;
    return;
  }
  ctx.term.printlocal(
      "Not available yet: waiting for calls on COM%d. Start the board with LOCAL for a "
      "local call.\n",
      {static_cast<int>(ctx.config.comport)});
  exitprogram(ctx, 0);
}

void runcall(Context& ctx) {
  ctx.term.callstartms = ctx.clock.millis();
  ctx.run.callstart2ms = ctx.term.callstartms;
  ctx.term.printboth("Not available yet: the menus. ");
  std::string answer = ctx.term.prompt("Type a line and press Enter: ", 70);
  ctx.term.printboth("You typed: ");
  ctx.term.printdata(answer);
  ctx.term.printboth("\n\n");
  ctx.term.viewfile(ctx.config.textdir + "\\logoff.txt", "");
  ctx.log.printtolog("local call ended\n");
}

}  // namespace board
