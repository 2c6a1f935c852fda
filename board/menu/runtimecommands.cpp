#include "board/menu/runtimecommands.h"

#include <string>

#include "board/logon/logoff.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "line/foreigntext.h"
#include "line/joinwords.h"

namespace board::menu {

void logoffmenucommand(Context& ctx, const CommandCall&) {
  logoff(ctx);
}
void logoffkeepcommand(Context& ctx, const CommandCall&) {
  logoffkeep(ctx);
}

// The menu line's words are the log line's text, as data.
void printtologcommand(Context& ctx, const CommandCall& call) {
  // Typed after the command, a line's words spread over all three parameters.
  ctx.log.logtext(line::escapecontrol(line::joinleading(call.first, call.second, call.third),
                                      line::LineEnds::Escape) +
                  "\n");
}

void writestatecommand(Context& ctx, const CommandCall&) {
  ctx.system.savebbsinfo();
  UserStore store = callerstore(ctx);
  savecurrent(store);
}

}  // namespace board::menu
