// The two block checks of XMODEM: CRC-16/XMODEM and the 8-bit sum.
#pragma once

#include <cstdint>
#include <span>

namespace board {

// Polynomial 0x1021, register starting at 0, most significant bit first, no
// reflection and no final inversion.
std::uint16_t xmodemcrc(std::span<const std::uint8_t> bytes);

// The arithmetic sum of the bytes, modulo 256.
std::uint8_t xmodemchecksum(std::span<const std::uint8_t> bytes);

}  // namespace board
