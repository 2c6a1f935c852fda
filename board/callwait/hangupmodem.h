// Hanging up: DTR first, the escape sequence when the modem keeps the line,
// then the hang-up command.
#pragma once

namespace board {

struct Context;

void hangupmodem(Context& ctx);

}  // namespace board
