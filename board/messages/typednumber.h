// A number a caller typed or a menu line gave: digits from the first
// character, within range; none for anything else.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace board {

template <typename Number = int>
std::optional<Number> typednumber(std::string_view text) {
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

}  // namespace board
