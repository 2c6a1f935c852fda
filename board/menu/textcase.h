// ASCII letter case for names and keys, which DOS compares without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace board::menu {

inline char asciiupper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

inline bool equalnocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiupper(a[i]) != asciiupper(b[i])) return false;
  return true;
}

inline std::string uppercopy(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = asciiupper(c);
  return upper;
}

}  // namespace board::menu
