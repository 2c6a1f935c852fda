// The sysop's function keys during a call.
#pragma once

#include <cstdint>

namespace board {

struct Context;

// Acts on the scan code of an extended local key; with 0 it reads the scan
// code itself, but only when the last key came from the local keyboard or the
// call is local. Returns a key for getkey to hand on, or 0.
int sysopkey(Context& ctx, std::uint8_t scan);

}  // namespace board
