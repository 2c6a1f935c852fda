// What the call-wait loop and the sysop's console keep between their steps:
// the re-init schedule, the ring history, the status bar and the chat state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/uniquefd.h"

namespace board {

// Counters of one kind of chat request, per call.
struct ChatRequests {
  int total = 0;             // requests so far in this call
  std::int64_t lastms = -1;  // time of the last accepted request, -1 none yet
  int repeats = 0;           // requests in a row less than 3 minutes apart
};

// What the call runtime needs from parts wired by their owners; unset, the
// midnight event does not run and a chat request only sounds the speaker.
struct CallHooks {
  // Re-reads SYSINFO.TXT under the exclusive open; when its midnight-event day
  // differs from today, stores today and writes the file back. True when this
  // node took the event (another node may have run it first).
  std::function<bool(int today)> takemidnightday;
  // Runs a command line through the door starter with swapping.
  std::function<void(std::string_view command)> rundoor;
  // Runs a command line through the command interpreter, the port closed
  // meanwhile and opened again afterwards.
  std::function<void(std::string_view command)> runcommand;
};

struct CallState {
  std::int64_t reinitdeadlinems = 0;  // when the modem is initialised again
  int shortcyclesleft = 3;            // waits that re-initialise after 1 minute
  std::int64_t lastringms = 0;        // the previous RING, 0 at start
  int ringextensions = 0;             // RINGs that pushed the deadline back, at most 10
  bool chatrequested = false;         // set by chat and chatloud, cleared when chat starts
  bool chatting = false;              // the sysop's chat (F2) runs
  bool endchat = false;               // a sysop key asked the running chat to end
  bool statushidden = false;
  std::string keyhelp;        // row 4 of the status area, 80 characters
  std::string savedkeyhelp;   // kept while capture shows its own text
  ChatRequests chat;          // `chat`
  ChatRequests chatloud;      // `chatloud`
  bool ringshown = false;     // what the RING field shows now
  bool carriershown = false;  // what the carrier field shows now
  CallHooks hooks;
  platform::UniqueFd heldlock;  // the caller's lock file, open and locked for the whole call
  int lineport = 0;  // the COM port a local logon left, for the sysop's own calls out
};

}  // namespace board
