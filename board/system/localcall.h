// The call itself: the call's menus are loaded, the first menu entered, and
// the menu cycle runs until the call has ended.
#pragma once

namespace board {

struct Context;

void runcall(Context& ctx);

}  // namespace board
