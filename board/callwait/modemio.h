// Talking to the modem while no call is up: single bytes in and out, the
// blocking wait on the line and the keyboard, and the timed waits that show
// the modem's replies on the local screen.
#pragma once

#include <cstdint>
#include <string_view>

namespace board {

struct Context;

// Which local keys a wait acts on.
enum class WaitKeys { None, CallWait, Sysop };

// The next byte from the modem, or -1 when none is waiting (a NUL reads as none,
// as from the UART driver).
int modembyte(Context& ctx);
void modemsend(Context& ctx, std::string_view bytes);
// Shows a modem byte on the local screen.
void showmodembyte(Context& ctx, int byte);

// Blocks until a key, a byte or a change of the line arrives, or the deadline
// (milliseconds since start; negative = none) passes.
void waitevent(Context& ctx, std::int64_t deadline_ms);

// Handles one waiting local key; true when the wait should stop (local logon).
bool handlekeys(Context& ctx, WaitKeys keys);

// During a call: a lost carrier runs the logoff path, as everywhere in a call.
void checkcarrier(Context& ctx);

// Waits up to ms showing the modem's bytes; stops early after "OK" and two
// line ends, or when a key chose a local logon. True when OK was seen.
bool waitforok(Context& ctx, std::int64_t ms, WaitKeys keys);

// Waits ms showing the modem's bytes.
void showmodem(Context& ctx, std::int64_t ms, WaitKeys keys);

}  // namespace board
