#include "board/transfer/xmodemcrc.h"

namespace board {

namespace {

// Shifts one byte into the register bit by bit: the augmented form, which
// needs two zero bytes after the data to leave the check value behind.
std::uint16_t shiftin(std::uint16_t reg, std::uint8_t byte) {
  for (int bit = 7; bit >= 0; --bit) {
    const bool top = (reg & 0x8000) != 0;
    reg = static_cast<std::uint16_t>((reg << 1) | ((byte >> bit) & 1));
    if (top) reg ^= 0x1021;
  }
  return reg;
}

}  // namespace

std::uint16_t xmodemcrc(std::span<const std::uint8_t> bytes) {
  std::uint16_t reg = 0;
  for (std::uint8_t byte : bytes) reg = shiftin(reg, byte);
  reg = shiftin(reg, 0);
  return shiftin(reg, 0);
}

std::uint8_t xmodemchecksum(std::span<const std::uint8_t> bytes) {
  std::uint8_t sum = 0;
  for (std::uint8_t byte : bytes) sum = static_cast<std::uint8_t>(sum + byte);
  return sum;
}

}  // namespace board
