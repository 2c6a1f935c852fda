// The start of a run, from the default settings to the point where the board
// waits for a call.
#pragma once

namespace board {

struct Context;

// Settings, the disk check, BBS.INI, the text items, the screen frame and the
// system files, in that order; ends the program when it cannot go on.
void startup(Context& ctx);

// The free-space check on the system drive: deletes the log file, then
// calltime.txt, while fewer than 16000 bytes are free.
void freespacecheck(Context& ctx);

// The key-help line of the wait screen.
extern const char* const kKeyHelpLine;

}  // namespace board
