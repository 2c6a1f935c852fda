// The user editor: the caller's own preferences screen (ANSI, editor,
// pausing, reading habits, the name and the information fields the board
// asks for) and the sysop's screen of the same keys over any user's record.
#pragma once

#include <string_view>

namespace board {
struct Context;
}  // namespace board

namespace board::users {

enum class EditMode {
  Own,        // the caller's own record
  Sysop,      // the sysop edits a user chosen by name or number
  FullSysop,  // the same, with nothing guarded by the remote sysop password
};

// Shows the screen and acts on keys until the caller saves or aborts. A new
// user sees other closing words; aborting leaves the record as stored.
void editpreferences(Context& ctx, bool newuser);

// The sysop's modes: who names the user (asked for when it finds nobody).
// Afterwards the caller's own record is current and loaded from the file.
void edituser(Context& ctx, EditMode mode, std::string_view who);

}  // namespace board::users
