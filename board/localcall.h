// The call itself. Until logon and the menus are in place a local call shows
// the logon screen with screen pauses, takes one line from the sysop, shows
// the logoff screen and ends through the exit handler.
#pragma once

#include "board/context.h"

namespace board {

void runcall(Context& ctx);

}  // namespace board
