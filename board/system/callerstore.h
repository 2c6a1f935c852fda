// The user routines' view of the running board: the caller's record, the
// current user number and the system counters they need.
#pragma once

#include "board/users/userfile.h"

namespace board {

struct Context;

UserStore callerstore(Context& ctx);

// Re-reads SYSINFO.TXT (other nodes may have added users or calls).
void rereadsysinfo(Context& ctx);

}  // namespace board
