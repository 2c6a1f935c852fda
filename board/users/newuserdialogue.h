// The new-user dialogue: a name nobody has and the list allows, then a
// password typed twice.
#pragma once

#include <functional>
#include <string>

#include "board/users/userfile.h"
#include "line/terminal.h"

namespace board {

struct NameRules {
  std::string blacklistpath;         // BLACKLST.TXT
  std::function<void()> fastlogoff;  // ends the call (a blacklisted name)
};

// Blanks the name and password of user, then asks for both and stores them.
// False when the call ended on the way (blacklisted name, lost line, or a host
// that cannot hash the password).
bool enternameandpassword(UserStore& store, line::Terminal& term, UserRecord& user,
                          const NameRules& rules);

}  // namespace board
