#pragma once

#include <array>
#include <cstdint>

#include "kaverna/game/objects.h"

namespace kaverna {

// Location condition bits.
constexpr int kLit = 1;
constexpr int kOilBit = 2;  // with kLiquid: oil, else water
constexpr int kLiquid = 4;
constexpr int kNoDwarves = 8;  // no dwarf or pirate activity here

// The start values of the game's tables, index = location or object or verb.
extern const std::array<std::int16_t, kLocations + 1> kInitialConditions;
extern const std::array<std::int16_t, kObjectSlots> kInitialPlaces;
extern const std::array<std::int16_t, kObjectSlots> kInitialFixed;
extern const std::array<std::int16_t, kVerbs + 1> kDefaultVerbMessages;
extern const std::array<std::int16_t, kDwarfSlots> kInitialDwarfLocations;

}  // namespace kaverna
