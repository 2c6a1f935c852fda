/*
 * Converts the index of a text source to and from its fixed disk form. Values are moved byte by
 * byte, low byte first, so the layout does not depend on the host. The helpers do no bounds
 * checks; their callers guarantee the size.
 */
#include "board/text/textindex.h"

namespace board {
namespace {

constexpr std::size_t kSlotCountAt = 0;
constexpr std::size_t kOffsetsAt = 2;
// 2 + 4 * 800 = 3202, which with the 4 bytes of the size makes 3206 in all.
constexpr std::size_t kSourceSizeAt = kOffsetsAt + 4 * kTextSlots;

void put16(std::span<std::uint8_t> out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::span<std::uint8_t> out, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint16_t get16(std::span<const std::uint8_t> in, std::size_t at) {
  return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}

std::uint32_t get32(std::span<const std::uint8_t> in, std::size_t at) {
  std::uint32_t v = 0;
  // Widened before the shift, as a byte of 0x80 or more moved up 24 bits would not fit an int.
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
  return v;
}

}  // namespace

std::array<std::uint8_t, kTextIndexBytes> encodetextindex(const TextIndex& index) {
  std::array<std::uint8_t, kTextIndexBytes> bytes{};
  put16(bytes, kSlotCountAt, kTextSlots);
  for (std::size_t slot = 0; slot < index.offsets.size(); ++slot)
    put32(bytes, kOffsetsAt + 4 * slot, index.offsets[slot]);
  put32(bytes, kSourceSizeAt, index.sourcesize);
  return bytes;
}

std::optional<TextIndex> decodetextindex(std::span<const std::uint8_t> bytes) {
  // The length is tested first, so get16 does not read past a short input. Extra bytes are
  // ignored, and the offsets are not checked against the source here.
  if (bytes.size() < kTextIndexBytes || get16(bytes, kSlotCountAt) != kTextSlots)
    return std::nullopt;
  TextIndex index;
  for (std::size_t slot = 0; slot < index.offsets.size(); ++slot)
    index.offsets[slot] = get32(bytes, kOffsetsAt + 4 * slot);
  index.sourcesize = get32(bytes, kSourceSizeAt);
  return index;
}

}  // namespace board
