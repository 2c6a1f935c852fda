// What the call-wait loop and the sysop's console keep between their steps:
// the re-init schedule, the ring history, the status bar and the chat state.
#pragma once

#include <cstdint>
#include <string>

namespace board {

// Counters of one kind of chat request, per call.
struct ChatRequests {
  int total = 0;             // requests so far in this call
  std::int64_t lastms = -1;  // time of the last accepted request, -1 none yet
  int repeats = 0;           // requests in a row less than 3 minutes apart
};

struct CallState {
  std::int64_t reinitdeadlinems = 0;  // when the modem is initialised again
  int shortcyclesleft = 3;            // waits that re-initialise after 1 minute
  std::int64_t lastringms = 0;        // the previous RING, 0 at start
  int ringextensions = 0;             // RINGs that pushed the deadline back, at most 10
  std::int64_t nextidlems = 0;        // the loop gives up its slice only past this
  std::int64_t connectspeed = 0;      // shown as ModemBaud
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
};

}  // namespace board
