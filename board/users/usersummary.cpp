/*
 * Walks the user file once and keeps a short copy of each accepted user. gatherusers() decodes
 * each record it reads, reduces it with summarize() and lets keep decide on the result. The
 * summaries own their texts, which matters because the scan's bytes last only until its next step.
 */
#include "board/users/usersummary.h"

#include "board/users/userscan.h"

namespace board {

UserSummary summarize(UserNumber number, const UserRecord& user) {
  // Filled by position: the values must follow the order of UserSummary's fields, where
  // userinfo[0] and userinfo[1] become field1 and field2.
  return UserSummary{number,           user.name,         user.level,       user.calls,
                     user.credits,     user.posts,        user.charsposted, user.lastcallnumber,
                     user.minutesused, user.lastcalldate, user.userinfo[0], user.userinfo[1]};
}

std::vector<UserSummary> gatherusers(UserStore& store,
                                     const std::function<bool(const UserSummary&)>& keep,
                                     const StopCheck& stop, bool& stopped) {
  stopped = false;
  std::vector<UserSummary> users;
  savecurrent(store);  // the caller's own line shows what the call has changed
  line::TrackedStream file = openforreading(store);
  // A file that can't be opened gives an empty list with stopped still false.
  if (file == nullptr) return users;
  UserScan scan(file, UserNumber{1}, scanend(store));
  while (const auto stored = scan.next()) {
    if (stop && stop()) {
      stopped = true;
      break;
    }
    UserSummary user = summarize(stored->number, decoderecord(stored->bytes));
    if (keep(user)) users.push_back(std::move(user));
  }
  return users;
}

}  // namespace board
