// The compiled index of a text source: where each item's text starts and how
// large the source was when the index was made. Little-endian on disk:
// a 16-bit slot count, one 32-bit offset per slot, the 32-bit source size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace board {

inline constexpr int kTextSlots = 800;  // slots 0..799, items 1..799
inline constexpr std::size_t kTextIndexBytes = 2 + 4 * kTextSlots + 4;

struct TextIndex {
  std::array<std::uint32_t, kTextSlots> offsets{};  // from the start of the source
  std::uint32_t sourcesize = 0;                     // bytes of the source indexed
};

std::array<std::uint8_t, kTextIndexBytes> encodetextindex(const TextIndex& index);

// The index in bytes, or nothing when it is short or does not hold all slots
// (an index with fewer slots would fail the slot check anyway).
std::optional<TextIndex> decodetextindex(std::span<const std::uint8_t> bytes);

}  // namespace board
