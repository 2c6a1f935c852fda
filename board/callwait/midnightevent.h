// The daily event: the first node that waits for a call on a new day runs
// BBS.INI MidnightEvent and starts afresh.
#pragma once

#include "board/context.h"

namespace board {

// Returns only when no event is due.
void midnightevent(Context& ctx);

}  // namespace board
