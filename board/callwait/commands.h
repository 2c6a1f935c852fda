// The menu commands of the call runtime: the caller's chat requests, the
// sysop's chat, the status bar, and the commands that talk to the modem.
#pragma once

#include "board/menu/menucommand.h"

namespace board {

// The caller asks for the sysop.
void chatcommand(Context& ctx, const menu::CommandCall& call);
// The same, with the speaker calling until a key is pressed.
void chatloudcommand(Context& ctx, const menu::CommandCall& call);
// The sysop's side: echoes keys until an at sign is typed.
void dochatcommand(Context& ctx, const menu::CommandCall& call);
// Up to three words sent to the modem as one command line.
void modemcmdcommand(Context& ctx, const menu::CommandCall& call);
// As modemcmdcommand, once the ring indicator has been off for 4 seconds.
void modemcmdnotonringcommand(Context& ctx, const menu::CommandCall& call);
void waitsecondscommand(Context& ctx, const menu::CommandCall& call);
// Answers every call for the given seconds, tells the caller the text and hangs up.
void rejectcallscommand(Context& ctx, const menu::CommandCall& call);
void hangupcommand(Context& ctx, const menu::CommandCall& call);

}  // namespace board
