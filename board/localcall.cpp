/*
 * Lets a local call through and runs it. waitforcall marks the terminal as local and zeroes
 * comport, or prints a message and exits when a port is configured without the local option.
 * runcall notes the start time, fills in a sysop record, loads the menus, enters the first one and
 * then stays in the menu cycle.
 */
#include "board/localcall.h"

#include "board/lifecycle.h"
#include "board/menu/builtinvariables.h"
#include "board/menu/gotocommands.h"
#include "board/menu/menucycle.h"
#include "board/menu/menurun.h"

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

  // The sysop at the console, with a 24-line screen so pauses show, until
  // logon brings the caller's own record.
  ctx.user.loaded = true;
  ctx.user.usernumber = 0;
  ctx.user.record.name = "Sysop";
  ctx.user.record.rows = 24;
  ctx.user.record.level = 9;
  menu::syncuserline(ctx);
  ctx.term.loggedon = true;

  menu::loadcallmenus(ctx);
  ctx.menu.prefix = "NoFirstMenu";
  menu::gotomenu(ctx, ctx.run.newaccount ? std::string_view("newuser3.mnu")
                                         : std::string_view(ctx.config.firstmenu));
  // The loop has no exit and runcall is declared noreturn, so a call can only end from inside
  // menucycle.
  for (;;) menu::menucycle(ctx);
}

}  // namespace board
