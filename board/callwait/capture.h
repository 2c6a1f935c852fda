// Capture of the call into CAPTURE.TXT (F10), shown on the key-help line.
#pragma once

namespace board {

struct Context;

void togglecapture(Context& ctx);

}  // namespace board
