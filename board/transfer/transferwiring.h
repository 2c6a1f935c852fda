// Connects the transfer commands to the rest of the running board.
#pragma once

namespace board {

struct Context;

void wiretransfer(Context& ctx);

}  // namespace board
