// Hanging up: DTR first, the escape sequence when the modem keeps the line,
// then the hang-up command.
#pragma once

#include "board/system/context.h"

namespace board {

void hangupmodem(Context& ctx);

}  // namespace board
