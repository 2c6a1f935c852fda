// Menu commands of the call runtime, adapted to the command table: the
// logoff family, the activity log, writestate, chat, the modem commands and
// the built-in XMODEM transfers.
#pragma once

#include "board/menu/menucommand.h"

namespace board::menu {

void logoffmenucommand(Context& ctx, const CommandCall& call);
void logoffkeepcommand(Context& ctx, const CommandCall& call);
void printtologcommand(Context& ctx, const CommandCall& call);
void writestatecommand(Context& ctx, const CommandCall& call);
void chatcommand(Context& ctx, const CommandCall& call);
void chatloudcommand(Context& ctx, const CommandCall& call);
void dochatcommand(Context& ctx, const CommandCall& call);
void modemcmdcommand(Context& ctx, const CommandCall& call);
void modemcmdnotonringcommand(Context& ctx, const CommandCall& call);
void waitsecondscommand(Context& ctx, const CommandCall& call);
void rejectcallscommand(Context& ctx, const CommandCall& call);
void hangupcommand(Context& ctx, const CommandCall& call);
void xmodemsendcommand(Context& ctx, const CommandCall& call);
void xmodemreceivecommand(Context& ctx, const CommandCall& call);

}  // namespace board::menu
