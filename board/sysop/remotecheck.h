// The guard of the sysop commands that could harm the board from a remote
// line: the remote sysop password, asked at most until it was given once.
#pragma once

namespace board {

struct Context;

// True for a local call, when the password was given earlier in this call, or
// when the caller types it now; false otherwise (the caller was told why).
bool remotesysopcheck(Context& ctx);

}  // namespace board
