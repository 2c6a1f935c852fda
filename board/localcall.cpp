#include "board/localcall.h"

namespace board {

void runcall(Context& ctx) {
  ctx.term.callstartms = ctx.clock.millis();
  ctx.run.callstart2ms = ctx.term.callstartms;

  // The sysop at the console, with a 24-line screen so pauses show.
  ctx.user.loaded = true;
  ctx.user.usernumber = 0;
  ctx.user.name = "Sysop";
  ctx.user.line.screenrows = 24;
  ctx.user.line.accesslevel = 9;
  ctx.term.loggedon = true;

  ctx.term.viewfile(ctx.config.textdir + "\\logon.txt", "");
  std::string answer = ctx.term.prompt("Type a line and press Enter: ", 70);
  ctx.term.printboth("You typed: ");
  ctx.term.printdata(answer);
  ctx.term.printboth("\n\n");
  ctx.term.viewfile(ctx.config.textdir + "\\logoff.txt", "");
  ctx.log.printtolog("local call ended\n");
}

}  // namespace board
