// Stepping through the rooms of the current floor.
#pragma once

#include "board/system/context.h"

namespace board {

// Both return whether the current room changed.
bool roomup(Context& ctx);
bool roomdown(Context& ctx);

}  // namespace board
