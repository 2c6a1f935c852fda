// The caller's own preferences screen: ANSI, editor, pausing, reading habits,
// the name and the information fields the board asks for.
#pragma once

#include "board/context.h"

namespace board::users {

// Shows the screen and acts on keys until the caller saves or aborts. A new
// user sees other closing words; aborting leaves the record as stored.
void editpreferences(Context& ctx, bool newuser);

}  // namespace board::users
