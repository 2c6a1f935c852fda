// Writing a public message into the current room.
#pragma once

#include <cstdint>
#include <string_view>

namespace board {

struct Context;

// key is the menu key that asked for the post ("msg\p"); a fifth character
// "y" makes the message anonymous. The new number, 0 when nothing was stored.
std::int16_t post(Context& ctx, std::string_view key);

}  // namespace board
