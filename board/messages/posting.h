// Writing a public message into the current room.
#pragma once

#include <string_view>

#include "board/systemfiles/recordnumbers.h"

namespace board {

struct Context;

// key is the menu key that asked for the post ("msg\p"); a fifth character
// "y" makes the message anonymous. The new number, none when nothing was stored.
MessageNumber post(Context& ctx, std::string_view key);

}  // namespace board
