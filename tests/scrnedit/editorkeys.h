// Key sequences for driving the editor in tests.
#pragma once

#include <string_view>
#include <vector>

#include "platform/console.h"

namespace scrnedit::testing {

using Keys = std::vector<platform::KeyPair>;

inline Keys typed(std::string_view text) {
  Keys keys;
  // A text key carries its character and a zero scan code; key() and alt() do the reverse. The
  // cast keeps bytes above 127 from becoming negative.
  for (char ch : text) keys.push_back({static_cast<std::uint8_t>(ch), 0});
  return keys;
}
inline Keys key(std::uint8_t scan) {
  return {{0, scan}};
}
inline Keys alt(char letter) {
  return {{0, platform::scan::altletter(letter)}};
}
inline Keys times(int count, const Keys& keys) {
  Keys out;
  for (int i = 0; i < count; ++i) out.insert(out.end(), keys.begin(), keys.end());
  return out;
}
// Keys is only an alias of a std::vector, so argument-dependent lookup does not find this
// operator; callers must be in this namespace or bring it in.
inline Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline const Keys kEnter = typed("\r");
inline const Keys kBackspace = typed("\b");
inline const Keys kTab = typed("\t");
inline const Keys kEsc = typed("\x1B");

}  // namespace scrnedit::testing
