// Which character set the caller's terminal gets: the caller's own choice in
// the record, else what the terminal type told at connect, else the answer to
// a question asked once at logon and kept in the record.
#pragma once

namespace board {

struct Context;

// At logon, before the first menu. A local call and another board's network
// log-in are left alone.
void choosecharset(Context& ctx);

// After the record's choice changed (the settings screen): the terminal
// follows it; an automatic choice keeps what the call found.
void applycharset(Context& ctx);

}  // namespace board
