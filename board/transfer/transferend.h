// How every transfer command ends: the file name is spent, the caller goes
// back to the menu before, and "hangupnext" may end the call.
#pragma once

namespace board {

struct Context;

// success: the transfer went through (only then does "hangupnext" end the call).
void endtransfercommand(Context& ctx, bool success);

}  // namespace board
