// The minutes a level may spend online each day.
#pragma once

#include <cstdint>

#include "board/system/config.h"

namespace board {

// Levels outside 0 .. 9 have no daily limit worth counting.
inline std::int32_t dailyminutes(const Config& config, int level) {
  constexpr std::int32_t kUnlimited = 32000;
  return (level >= 0 && level <= 9) ? config.minutesperdaylevel[static_cast<std::size_t>(level)]
                                    : kUnlimited;
}

}  // namespace board
