// The menu commands of the call runtime: the caller's chat requests, the
// sysop's chat, the status bar, and the commands that talk to the modem.
#pragma once

#include <string_view>

#include "board/context.h"

namespace board {

#define QAR_CALLWAIT_COMMAND(name)                                                        \
  void name(Context& ctx, std::string_view key, std::string_view p1, std::string_view p2, \
            std::string_view p3, int count)

// The caller asks for the sysop.
QAR_CALLWAIT_COMMAND(chat);
// The same, with the speaker calling until a key is pressed.
QAR_CALLWAIT_COMMAND(chatloud);
// The sysop's side: echoes keys until an at sign is typed.
QAR_CALLWAIT_COMMAND(dochat);
QAR_CALLWAIT_COMMAND(togglestatusbarcommand);
// Up to three words sent to the modem as one command line.
QAR_CALLWAIT_COMMAND(modemcmd);
// As modemcmd, once the ring indicator has been off for 4 seconds.
QAR_CALLWAIT_COMMAND(modemcmdnotonring);
QAR_CALLWAIT_COMMAND(waitseconds);
// Answers every call for the given seconds, tells the caller the text and hangs up.
QAR_CALLWAIT_COMMAND(rejectcalls);
QAR_CALLWAIT_COMMAND(hangup);

#undef QAR_CALLWAIT_COMMAND

}  // namespace board
