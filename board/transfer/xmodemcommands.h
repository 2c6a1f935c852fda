// The menu commands that run an XMODEM transfer with the board's time and
// credit accounting.
#pragma once

#include <string_view>

namespace board {

struct Context;

// Sends the file named by p1 after the minutes and credit checks.
void xmodemsend(Context& ctx, std::string_view key, std::string_view p1, std::string_view p2,
                std::string_view p3, int count);

// Receives into the file named by p1 and lists the upload.
void xmodemreceive(Context& ctx, std::string_view key, std::string_view p1, std::string_view p2,
                   std::string_view p3, int count);

}  // namespace board
