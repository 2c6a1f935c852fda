#include <string_view>

#include "platform/console.h"
#include "platform/keydecoder.h"

namespace platform {
namespace {

// The rows of a US keyboard with the scan code of their first key, unshifted and shifted.
struct KeyRow {
  std::uint8_t first_scan;
  std::string_view plain;
  std::string_view shifted;
};

constexpr KeyRow kRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

}  // namespace

std::uint8_t asciiscan(std::uint8_t ascii) {
  switch (ascii) {
    case 8:
    case 127:
      return 0x0E;
    case 9:
      return 0x0F;
    case 10:
    case 13:
      return 0x1C;
    case 27:
      return 0x01;
    case ' ':
      return 0x39;
    default:
      break;
  }
  // Ctrl with a letter gives the letter's key.
  if (ascii >= 1 && ascii <= 26) ascii = static_cast<std::uint8_t>('a' + ascii - 1);
  for (const KeyRow& row : kRows) {
    auto at = row.plain.find(static_cast<char>(ascii));
    if (at == std::string_view::npos) at = row.shifted.find(static_cast<char>(ascii));
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.first_scan + at);
  }
  return 0;
}

namespace scan {

std::uint8_t altletter(char letter) {
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  if (letter < 'a' || letter > 'z') return 0;
  return asciiscan(static_cast<std::uint8_t>(letter));
}

std::uint8_t altdigit(char digit) {
  if (digit == '0') return 0x81;
  if (digit < '1' || digit > '9') return 0;
  return static_cast<std::uint8_t>(0x78 + digit - '1');
}

}  // namespace scan
}  // namespace platform
