// The board's fixed-size setting and state texts and the check that none of
// them grew past the room its file format and its peers give it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace board {

struct Context;

struct GuardedText {
  std::string_view text;
  std::size_t size;  // bytes of room, the string end included
};

std::vector<GuardedText> guardedtexts(const Context& ctx);

// Prints every text that does not fit its room; true when any was found.
bool buffercheck(Context& ctx);

}  // namespace board
