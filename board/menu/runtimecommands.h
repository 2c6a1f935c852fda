// Menu commands of the call runtime: the logoff family, the activity log and
// writestate. Chat, the modem commands and XMODEM take the command call
// themselves and stand in the table as they are.
#pragma once

#include "board/menu/menucommand.h"

namespace board::menu {

void logoffmenucommand(Context& ctx, const CommandCall& call);
void logoffkeepcommand(Context& ctx, const CommandCall& call);
void printtologcommand(Context& ctx, const CommandCall& call);
void writestatecommand(Context& ctx, const CommandCall& call);

}  // namespace board::menu
