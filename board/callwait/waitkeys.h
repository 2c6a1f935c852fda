// The sysop's keys on the wait screen: help, status bar, capture, local logon, exit.
#pragma once

#include <cstdint>

namespace board {

struct Context;

// Acts on the scan code of an extended local key; true when the sysop chose a
// local logon (the port is then closed and comport is 0).
bool callwaitkey(Context& ctx, std::uint8_t scan);

}  // namespace board
