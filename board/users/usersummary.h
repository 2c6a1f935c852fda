// What the user listings print of each user, gathered in one pass over
// USERLOG.DAT and printed once the file is closed, so a screen pause never
// keeps the other nodes out of the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/users/userfile.h"
#include "board/users/userlookup.h"

namespace board {

struct UserSummary {
  UserNumber number;
  std::string name;
  int level = 0;
  std::int32_t calls = 0;
  std::int32_t credits = 0;
  int posts = 0;
  std::int32_t charsposted = 0;
  std::int32_t lastcallnumber = 0;
  std::int32_t minutesused = 0;
  std::string lastcalldate;
  std::string field1;
  std::string field2;
};

UserSummary summarize(UserNumber number, const UserRecord& user);

// The users 1 .. nextuser - 1 that keep accepts; stop is asked before each.
// stopped tells whether the scan was cut short.
std::vector<UserSummary> gatherusers(UserStore& store,
                                     const std::function<bool(const UserSummary&)>& keep,
                                     const StopCheck& stop, bool& stopped);

}  // namespace board
