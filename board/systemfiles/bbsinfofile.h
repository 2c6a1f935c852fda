// BBSINFO.TXT: the command counter, the jackpot and the casino games' credits,
// users and prices as label-and-value lines.
#pragma once

#include <string>
#include <string_view>

#include "board/systemfiles/boarddata.h"

namespace board {

std::string encodebbsinfo(const BbsCounters& counters,
                          const std::array<std::int32_t, kGames>& prices);
// Each price is 20000 unless its line gives another; other missing values
// leave their fields as they were.
void decodebbsinfo(std::string_view bytes, BbsCounters& counters,
                   std::array<std::int32_t, kGames>& prices);

}  // namespace board
