/*
 * Runs one call from starting its clock until the terminal reports its end, then returns to
 * runprogram, which goes on to the restart.
 */
#include "board/system/localcall.h"

#include "board/menu/builtinvariables.h"
#include "board/menu/gotocommands.h"
#include "board/menu/menucycle.h"
#include "board/menu/menurun.h"
#include "board/messages/readingcall.h"
#include "board/system/context.h"
#include "board/system/lifecycle.h"

namespace board {

void runcall(Context& ctx) {
  ctx.term.startcallclock(ctx.clock.millis());
  menu::syncuserline(ctx);
  startreading(ctx);

  menu::loadcallmenus(ctx);
  ctx.menu.prefix = "NoFirstMenu";
  // newaccount is set when logon returned 1; such a caller starts in newuser3.mnu.
  menu::gotomenu(ctx, ctx.logon.newaccount ? std::string_view("newuser3.mnu")
                                           : std::string_view(ctx.config.firstmenu));
  while (!ctx.term.callended()) menu::menucycle(ctx);
}

}  // namespace board
