// How let turns a text into the value a built-in variable stores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace board::menu {

// The leading decimal number of a text as the board always read it: blanks,
// a sign, digits; anything else ends it, none gives 0. Saturates, never wraps.
std::int64_t leadingnumber(std::string_view text);

inline std::int16_t leadingnumber16(std::string_view text) {
  const std::int64_t n = leadingnumber(text);
  return static_cast<std::int16_t>(n < INT16_MIN ? INT16_MIN : n > INT16_MAX ? INT16_MAX : n);
}

inline std::int32_t leadingnumber32(std::string_view text) {
  const std::int64_t n = leadingnumber(text);
  return static_cast<std::int32_t>(n < INT32_MIN ? INT32_MIN : n > INT32_MAX ? INT32_MAX : n);
}

// At most width characters of a text.
inline std::string cuttext(std::string_view text, std::size_t width) {
  return std::string(text.substr(0, width));
}

}  // namespace board::menu
