#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kaverna/game/gamestate.h"

namespace kaverna {

// The save file: little-endian 16-bit words in a fixed order.
constexpr std::size_t kSaveFileSize = 1500;

// current_travel is the parsed list of the current location.
std::vector<std::uint8_t> encode_save(const GameState& state,
                                      const std::vector<TravelEntry>& current_travel);

struct SaveDecodeResult {
  std::optional<GameState> state;
  std::string fault;  // which field is out of range when state is empty
};

// Every field is checked against the range play can give it; the tables that
// never change in play must match the start tables.
SaveDecodeResult decode_save(const std::vector<std::uint8_t>& bytes);

}  // namespace kaverna
