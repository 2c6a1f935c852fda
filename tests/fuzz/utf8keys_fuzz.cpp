// The caller's typed UTF-8 over arbitrary bytes: every key is a CP437 byte a
// character could have given, and the keys sent back as UTF-8 and typed
// again come out the same (nothing is made up, nothing lost but "?").
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "line/charset.h"

namespace {

std::string decode(const std::string& bytes) {
  line::Utf8Keys keys;
  std::string out;
  for (char c : bytes) {
    std::array<std::uint8_t, 2> got{};
    const int n = keys.feed(static_cast<std::uint8_t>(c), got);
    if (n < 0 || n > 2) __builtin_trap();
    for (int i = 0; i < n; ++i) out += static_cast<char>(got[static_cast<std::size_t>(i)]);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const std::string keys = decode(typed);
  if (keys.size() > typed.size()) __builtin_trap();
  std::string echoed;
  line::appendforcaller(echoed, keys, line::Charset::Utf8);
  if (decode(echoed) != keys) __builtin_trap();
  return 0;
}
