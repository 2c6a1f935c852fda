// The call itself: the call's menus are loaded, the first menu entered, and
// the menu cycle runs until a command ends the call.
#pragma once

#include "board/context.h"

namespace board {

// Local logon with LOCAL; the line and its modem dialogue come with the serial
// driver, so a board started for a port says so and ends here.
void waitforcall(Context& ctx);

[[noreturn]] void runcall(Context& ctx);

}  // namespace board
