// The daily event: the first node that waits for a call on a new day runs
// BBS.INI MidnightEvent and starts afresh.
#pragma once

namespace board {

struct Context;

// True when the event ran: the node then starts afresh (the run ends with
// the reason Restart).
bool midnightevent(Context& ctx);

}  // namespace board
