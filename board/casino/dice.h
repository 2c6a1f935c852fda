// A die drawn in box characters of code page 437, for the dice games.
#pragma once

namespace board {
struct Context;
}  // namespace board

namespace board::casino {

// Draws a die showing n (1 to 6); any other value is reported as an error.
void drawdie(Context& ctx, int n);
// A random roll of one die, drawn; returns what it shows.
int rolldie(Context& ctx);

}  // namespace board::casino
