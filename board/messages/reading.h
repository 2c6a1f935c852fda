// Showing a room's messages one after another, as readmsg, newscan and
// global share it.
#pragma once

#include "board/systemfiles/recordnumbers.h"

namespace board {

struct Context;

inline constexpr int kReadAborted = 2;

// Reads the current room from message number on; kReadAborted when the
// caller stopped, else 0.
int readfrom(Context& ctx, MessageNumber number);
// The new messages of the current room; kReadAborted when the caller stopped.
int readnew(Context& ctx);
// On a multi-node board other nodes change the list: it is loaded again at
// most every three minutes.
void reloadifstale(Context& ctx);

}  // namespace board
