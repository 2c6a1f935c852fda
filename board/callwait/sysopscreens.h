// What the sysop's keys show on the local screen only: the help screen over
// the scroll window and the caller's details.
#pragma once

namespace board {

struct Context;

// f1help.txt from textdir over the window from its third row down; any key
// puts back the rows and the cursor.
void showsysophelp(Context& ctx);
void showcallerdetails(Context& ctx);

}  // namespace board
