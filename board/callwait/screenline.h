// The sysop's interruptions keep the caller's half-typed line: it is read back
// from the local screen and printed again on both sides afterwards.
#pragma once

#include <string>

namespace board {

struct Context;

// The characters of the cursor's row from the window's first column up to the cursor.
std::string keepline(Context& ctx);
void showkeptline(Context& ctx, const std::string& kept);

}  // namespace board
