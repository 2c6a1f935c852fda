// What the logon learns about the call: how the caller came in and how the
// logon went, for the logoff, the drop files and the lock file.
#pragma once

#include <cstdint>
#include <string>

namespace board {

struct LogonState {
  std::int64_t connectspeed = 0;  // speed the modem reported; 0 for a local call
  bool networklogin = false;      // another board logged on with the exchange log-in line
  int badpasswords = 0;
  std::string startofcalldate;  // long date string taken after the password
  bool newaccount = false;      // this call created its account
  bool accountonemade = false;  // account 1 was created in this run
};

}  // namespace board
