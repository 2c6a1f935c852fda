// The menu commands of the call runtime: the caller's chat requests, the
// sysop's chat, the status bar, and the commands that talk to the modem.
#pragma once

#include <string_view>

namespace board {

struct Context;

// The caller asks for the sysop.
void chat(Context& ctx, std::string_view key, std::string_view p1, std::string_view p2,
          std::string_view p3, int count);
// The same, with the speaker calling until a key is pressed.
void chatloud(Context& ctx, std::string_view key, std::string_view p1, std::string_view p2,
              std::string_view p3, int count);
// The sysop's side: echoes keys until an at sign is typed.
void dochat(Context& ctx, std::string_view key, std::string_view p1, std::string_view p2,
            std::string_view p3, int count);
void togglestatusbarcommand(Context& ctx, std::string_view key, std::string_view p1,
                            std::string_view p2, std::string_view p3, int count);
// Up to three words sent to the modem as one command line.
void modemcmd(Context& ctx, std::string_view key, std::string_view p1, std::string_view p2,
              std::string_view p3, int count);
// As modemcmd, once the ring indicator has been off for 4 seconds.
void modemcmdnotonring(Context& ctx, std::string_view key, std::string_view p1, std::string_view p2,
                       std::string_view p3, int count);
void waitseconds(Context& ctx, std::string_view key, std::string_view p1, std::string_view p2,
                 std::string_view p3, int count);
// Answers every call for the given seconds, tells the caller the text and hangs up.
void rejectcalls(Context& ctx, std::string_view key, std::string_view p1, std::string_view p2,
                 std::string_view p3, int count);
void hangup(Context& ctx, std::string_view key, std::string_view p1, std::string_view p2,
            std::string_view p3, int count);

}  // namespace board
