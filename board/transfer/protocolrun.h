// External transfer protocols (ZMODEM, YMODEM, XMODEM-1K and the like) as the
// menu line names them, with the board's time and credit accounting.
#pragma once

#include <cstdint>
#include <string_view>

namespace board {

struct Context;

enum class Direction { Upload, Download };

// Runs the protocol: a download sends the files its arguments name, an upload
// receives one file for xferfilename. Returns the bytes sent (the files'
// total) or received (0 when nothing arrived).
std::int64_t runprotocol(Context& ctx, Direction direction, std::string_view program,
                         std::string_view second, std::string_view third);

// The commands around it: an upload lists what arrived, a download says
// when it failed; both then end as every transfer command does.
void transul2(Context& ctx, std::string_view program, std::string_view second,
              std::string_view third);
void transdl2(Context& ctx, std::string_view program, std::string_view second,
              std::string_view third);

}  // namespace board
