// The status area at the top of the local screen: the caller's details on
// rows 1 to 3, the key-help line on row 4, and the RING and carrier fields
// of the wait screen.
#pragma once

#include <cstdint>
#include <string_view>

namespace board {

struct Context;

// Redraws the bar (nothing while it is hidden); only the key-help line without a user.
void statusbar(Context& ctx);
void togglestatusbar(Context& ctx);
// A text in the status area, row and column from 0 on the screen.
void statusline(Context& ctx, int row, int col, std::string_view text);
// Row 4 in reverse video, as it is now.
void drawkeyhelp(Context& ctx);

// Minutes the caller has left today.
std::int64_t minutesleft(Context& ctx);

// The fields on row 3 of the wait screen.
void showringfield(Context& ctx, bool on);
void showcarrierfield(Context& ctx);

}  // namespace board
