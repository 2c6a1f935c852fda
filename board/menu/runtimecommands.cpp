#include "board/menu/runtimecommands.h"

#include <string>

#include "board/callwait/commands.h"
#include "board/logon/logoff.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/transfer/xmodemcommands.h"
#include "line/foreigntext.h"
#include "line/joinwords.h"

namespace board::menu {
namespace {

using Command = void (*)(Context&, std::string_view, std::string_view, std::string_view,
                         std::string_view, int);

void pass(Command command, Context& ctx, const CommandCall& call) {
  command(ctx, call.command, call.first, call.second, call.third, call.count);
}

}  // namespace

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

void chatcommand(Context& ctx, const CommandCall& call) {
  pass(chat, ctx, call);
}
void chatloudcommand(Context& ctx, const CommandCall& call) {
  pass(chatloud, ctx, call);
}
void dochatcommand(Context& ctx, const CommandCall& call) {
  pass(dochat, ctx, call);
}
void modemcmdcommand(Context& ctx, const CommandCall& call) {
  pass(modemcmd, ctx, call);
}
void modemcmdnotonringcommand(Context& ctx, const CommandCall& call) {
  pass(modemcmdnotonring, ctx, call);
}
void waitsecondscommand(Context& ctx, const CommandCall& call) {
  pass(waitseconds, ctx, call);
}
void rejectcallscommand(Context& ctx, const CommandCall& call) {
  pass(rejectcalls, ctx, call);
}
void hangupcommand(Context& ctx, const CommandCall& call) {
  pass(hangup, ctx, call);
}
void xmodemsendcommand(Context& ctx, const CommandCall& call) {
  pass(xmodemsend, ctx, call);
}
void xmodemreceivecommand(Context& ctx, const CommandCall& call) {
  pass(xmodemreceive, ctx, call);
}

}  // namespace board::menu
