// The player list USERS.DAT (one name a line; a player's number is its line)
// and the save file named after the number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace kaverna {

inline constexpr std::string_view kPlayerList = "USERS.DAT";

// The 1-based line of name in the list, compared without regard to case; a new
// name is appended (the file made when missing). The look-up and the append
// happen under one exclusive open, so two new players never get one number.
// None when the list cannot be opened or written.
std::optional<int> playernumber(platform::Clock& clock, std::string_view name,
                                std::string_view listpath = kPlayerList);

// "PLAYR12.kav" for player 12.
std::string savefilename(int player);

}  // namespace kaverna
