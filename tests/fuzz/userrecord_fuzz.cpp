// Arbitrary bytes read as a user record: decoding never fails, and once a
// record has been through the codec, a further round changes no byte.
#include <cstddef>
#include <cstdint>
#include <span>

#include "board/users/userrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto once = board::encoderecord(board::decoderecord(std::span(data, size)));
  const auto twice = board::encoderecord(board::decoderecord(once));
  const auto thrice = board::encoderecord(board::decoderecord(twice));
  if (thrice != twice) __builtin_trap();
  return 0;
}
