// What the caller's client says of its terminal right after connect: the
// telnet terminal type, which may tell the character set to send.
#pragma once

#include "board/context.h"

namespace board {

// Waits a moment for the client to answer the question for its terminal
// type, then sends text in the character set the type tells, if any.
void learnterminal(Context& ctx);

}  // namespace board
