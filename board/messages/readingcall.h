// The reading positions over one call: taken from the caller's record when
// the call's menus start, written back when the call ends.
#pragma once

namespace board {

struct Context;

// Aligns the record's positions with the message base, copies them for the
// call and goes to the main floor.
void startreading(Context& ctx);
// Writes the call's positions of rooms 1 to 189 back into the record.
void storereadingpositions(Context& ctx);

}  // namespace board
