// Stepping through the rooms of the current floor.
#pragma once

namespace board {

struct Context;

// Both return whether the current room changed.
bool roomup(Context& ctx);
bool roomdown(Context& ctx);

}  // namespace board
