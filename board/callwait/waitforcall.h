// Between start-up and logon: the modem is initialised and re-initialised,
// its replies are shown, rings are answered when told to, and the connect
// message with its speed ends the wait. The sysop may log on locally or leave.
#pragma once

namespace board {

struct Context;

// Returns with remoteonline set (a caller, or doorway mode), with locallogon
// set, or with the call ended (Restart: the midnight event ran).
void waitforcall(Context& ctx);

// Opens the line and initialises the modem for a call this board makes itself.
void readytodial(Context& ctx);

}  // namespace board
