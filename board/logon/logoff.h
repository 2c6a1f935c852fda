// Ending a call from the caller's side: the logoff questions, the goodbye
// screen, and ending without it.
#pragma once

#include <string_view>

namespace board {

struct Context;

// Shows the goodbye screen and ends the call; returns 2 when the caller
// aborted the screen (the call then goes on). The call ends as every call
// does: the caller's code returns and the run unwinds to its restart.
int goodbye(Context& ctx);

// Ends the call without the screen.
void hangupcall(Context& ctx);

// The menu commands.
void logoff(Context& ctx);
void logoffkeep(Context& ctx);
void fastlogoff(Context& ctx);

// Called by the transfer commands: a caller who asked to be hung up after the
// transfer (hangupnext "ON") is logged off at once.
void hangupaftertransfer(Context& ctx);

// The two newscan marks stored as a caller leaves (the reading code fills them in).
void storenewscanmarks(Context& ctx);

}  // namespace board
