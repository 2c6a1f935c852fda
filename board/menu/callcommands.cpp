#include "board/menu/callcommands.h"

#include "board/context.h"
#include "board/lifecycle.h"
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

// The goodbye screen and the caller's statistics come with logon and logoff;
// until then the question is asked and the call ends through the exit handler.
void fastlogoffcommand(Context& ctx, const CommandCall&) {
  restartprogram(ctx);
}

}  // namespace board::menu
