// The opening bet of roulette and six: the menu line's number, else asked for.
#pragma once

#include <cstdint>
#include <string_view>

namespace board {
struct Context;
}  // namespace board

namespace board::casino {

// The bet, at least 100 after as many asks as it takes; 0 when the caller
// leaves (an answer that is no number, or the call ended).
std::int64_t firstbet(Context& ctx, std::string_view parameter, int promptitem);

}  // namespace board::casino
