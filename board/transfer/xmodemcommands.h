// The menu commands that run an XMODEM transfer with the board's time and
// credit accounting.
#pragma once

#include "board/menu/menucommand.h"

namespace board {

// Sends the file named by the first parameter after the minutes and credit checks.
void xmodemsendcommand(Context& ctx, const menu::CommandCall& call);

// Receives into the file named by the first parameter and lists the upload.
void xmodemreceivecommand(Context& ctx, const menu::CommandCall& call);

}  // namespace board
