// Little-endian field access for the binary system files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace board::le {

// The caller keeps offset + 1 inside the span, since the index is not checked; hex bytes 34 12
// give 0x1234.
inline std::uint16_t get16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::uint32_t get32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // Widened before the shift: as a plain int, a top byte of 0x80 or more would run into the sign
  // bit.
  return static_cast<std::uint32_t>(bytes[offset]) |
         static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

inline void put16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void put32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
  // The cast keeps the low eight bits of each shift, so 0x12345678 is stored as 78 56 34 12.
  for (std::size_t i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace board::le
