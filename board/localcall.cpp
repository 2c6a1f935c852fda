#include "board/localcall.h"

namespace board {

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
