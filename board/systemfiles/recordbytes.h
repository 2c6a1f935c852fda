// Little-endian integers and bounded texts at fixed offsets of a stored record
// (the user record, the message list, any binary file of the board).
// Every access is checked against the record's size, so a wrong offset fails
// loudly instead of reaching past the buffer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace board::recordbytes {

inline void checkrange(std::size_t size, std::size_t offset, std::size_t length) {
  if (offset > size || length > size - offset) throw std::out_of_range("record field");
}

inline void put16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
  checkrange(bytes.size(), offset, 2);
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void put32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
  checkrange(bytes.size(), offset, 4);
  for (std::size_t i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint16_t get16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  checkrange(bytes.size(), offset, 2);
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::uint32_t get32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  checkrange(bytes.size(), offset, 4);
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  return value;
}

inline void puts16(std::span<std::uint8_t> bytes, std::size_t offset, std::int16_t value) {
  put16(bytes, offset, static_cast<std::uint16_t>(value));
}
inline void puts32(std::span<std::uint8_t> bytes, std::size_t offset, std::int32_t value) {
  put32(bytes, offset, static_cast<std::uint32_t>(value));
}
inline std::int16_t gets16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::int16_t>(get16(bytes, offset));
}
inline std::int32_t gets32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::int32_t>(get32(bytes, offset));
}

// Writes text and its NUL into a field of size bytes, cutting the text to
// size - 1. The bytes after the NUL are left as they are, as a C string copy
// leaves them.
inline void puttext(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t size,
                    std::string_view text) {
  checkrange(bytes.size(), offset, size);
  if (size == 0) return;
  const std::size_t length = text.size() < size - 1 ? text.size() : size - 1;
  for (std::size_t i = 0; i < length; ++i) bytes[offset + i] = static_cast<std::uint8_t>(text[i]);
  bytes[offset + length] = 0;
}

// The text of a field: up to its NUL, or the whole field when it has none.
inline std::string gettext(std::span<const std::uint8_t> bytes, std::size_t offset,
                           std::size_t size) {
  checkrange(bytes.size(), offset, size);
  const auto* begin = bytes.data() + offset;
  const auto* end = std::find(begin, begin + size, std::uint8_t{0});
  return std::string(begin, end);
}

inline void fill(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t length,
                 std::uint8_t value) {
  checkrange(bytes.size(), offset, length);
  for (std::size_t i = 0; i < length; ++i) bytes[offset + i] = value;
}

}  // namespace board::recordbytes
