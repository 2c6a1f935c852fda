// What this caller is doing, for the who-is-online display.
#pragma once

#include <string_view>

namespace board {
struct Context;
}

namespace board::menu {

// A text set by location outlives the menu cycle's refresh but not the next
// menu change: it is replaced only when the current priority is below the
// location's or the new one is above the refresh's.
void setactivity(Context& ctx, std::string_view text, int priority);

}  // namespace board::menu
