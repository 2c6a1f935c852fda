/*
 * Thin handlers that unpack a CommandCall for viewing a file, showing help or logging off fast;
 * help also gets the text directory and the current menu, with empty notes.
 */
#include "board/menu/callcommands.h"

#include "board/logon/logoff.h"
#include "board/system/context.h"
#include "line/help.h"

namespace board::menu {
namespace {}  // namespace

void viewfilecommand(Context& ctx, const CommandCall& call) {
  ctx.term.viewfile(call.first, call.second);
}

void helpcommand(Context& ctx, const CommandCall& call) {
  line::help(ctx.term, call.first,
             line::HelpContext{
                 .textdir = ctx.config.textdir, .currentmenu = ctx.menu.currentmenu, .notes = {}});
}

void fastlogoffcommand(Context& ctx, const CommandCall&) {
  fastlogoff(ctx);
}

}  // namespace board::menu
