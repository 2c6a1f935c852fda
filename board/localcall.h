// The call itself: the call's menus are loaded, the first menu entered, and
// the menu cycle runs until a command ends the call.
#pragma once

#include "board/context.h"

namespace board {

[[noreturn]] void runcall(Context& ctx);

}  // namespace board
