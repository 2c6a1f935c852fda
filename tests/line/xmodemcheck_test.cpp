/*
 * Compares a 16-bit CRC and an 8-bit sum with known values, then checks that a block followed by
 * its CRC gives zero.
 */
#include "line/comdriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The span points into the string and copies nothing, so the string must outlive it.
std::span<const std::uint8_t> bytesof(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct CheckCase {
  const char* name;
  std::string data;
  unsigned expected;
};

TEST(XmodemCrc, KnownCrcValues) {
  // Zero bytes leave the register at 0, so a block of zeros gives the same value as no data.
  const std::vector<CheckCase> cases = {
      {"empty", "", 0x0000},
      {"check string", "123456789", 0x31C3},
      {"one letter", "A", 0x58E5},
      {"block of zeros", std::string(128, '\0'), 0x0000},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(line::crc16(bytesof(c.data)), c.expected);
  }
}

TEST(XmodemCrc, ChecksumIsTheSumModulo256) {
  // 128 bytes of 0xFF add up to 32640, which is 127 * 256 + 128 and leaves 0x80. 128 CRs add up to
  // 1664, or 6 * 256 + 128, and leave the same.
  const std::vector<CheckCase> cases = {
      {"empty", "", 0x00},
      {"check string", "123456789", 0xDD},
      {"block of 0xFF", std::string(128, '\xFF'), 0x80},
      {"block of CR", std::string(128, '\r'), 0x80},
      {"wraps past 255", std::string("\xF0\x20"), 0x10},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(line::checksum8(bytesof(c.data)), c.expected);
  }
}

// A block followed by its own CRC, high byte first, leaves a zero register:
// the property a receiver relies on when it checks the augmented form.
TEST(XmodemCrc, BlockWithItsCrcChecksToZero) {
  for (const std::string& block :
       {std::string(128, '\xFF'), std::string(128, '\r'),
        std::string("some text, then padding") + std::string(105, '\x1A')}) {
    const std::uint16_t crc = line::crc16(bytesof(block));
    std::string framed = block;
    framed += static_cast<char>(crc >> 8);
    framed += static_cast<char>(crc & 0xFF);
    EXPECT_EQ(line::crc16(bytesof(framed)), 0);
  }
}

}  // namespace
