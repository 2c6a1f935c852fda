// What a caller earns by posting and gives back when deleting an own message.
#pragma once

#include <cstdint>

namespace board {

struct Context;

// Credits a message of size bytes is worth: 25 for each full 80 characters.
std::int32_t postingcredits(std::int64_t size);
// The counters of a public message under the caller's name; the time spent
// writing is given back when RefundPostingTime is set.
void creditpost(Context& ctx, std::int64_t size, std::int64_t writingms);

}  // namespace board
