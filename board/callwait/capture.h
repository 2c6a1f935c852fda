// Capture of the call into CAPTURE.TXT (F10), shown on the key-help line.
#pragma once

#include "board/system/context.h"

namespace board {

void togglecapture(Context& ctx);

}  // namespace board
