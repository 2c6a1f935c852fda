// The sysop's chat with the caller (F2), and the menu command for the sysop's side.
#pragma once

namespace board {

struct Context;

// Returns the key to hand back to getkey: the F2 that ends a running chat, else 0.
int sysopchat(Context& ctx, int scan);

}  // namespace board
