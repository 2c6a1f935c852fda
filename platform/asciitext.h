// Letters, digits and blanks as DOS text knows them. Only ASCII letters fold:
// the upper half of the character set is CP437 and never changes case, whatever
// locale the host runs in.
#pragma once

#include <string>
#include <string_view>

namespace platform {

constexpr bool isasciiupper(char c) {
  return c >= 'A' && c <= 'Z';
}
constexpr bool isasciilower(char c) {
  return c >= 'a' && c <= 'z';
}
constexpr bool isasciiletter(char c) {
  return isasciiupper(c) || isasciilower(c);
}
constexpr bool isasciidigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr char asciiupper(char c) {
  return isasciilower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char asciilower(char c) {
  return isasciiupper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// The blanks between the words of a setting or a command line.
constexpr bool isspaceortab(char c) {
  return c == ' ' || c == '\t';
}
// White space as the C library counts it: blanks, line ends, vertical tab and form feed.
constexpr bool iswhitespace(char c) {
  return isspaceortab(c) || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// text without the spaces and tabs at either end (a field of a setting's line).
constexpr std::string_view trimblanks(std::string_view text) {
  while (!text.empty() && isspaceortab(text.front())) text.remove_prefix(1);
  while (!text.empty() && isspaceortab(text.back())) text.remove_suffix(1);
  return text;
}

// The first word of an answer or a parameter: leading spaces skipped, up to the next space.
constexpr std::string_view firstword(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text.substr(0, text.find(' '));
}

// Two texts equal without regard to letter case (names, keys, words typed at prompts).
constexpr bool equalnocase(std::string_view a, std::string_view b) {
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

inline std::string lowercopy(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = asciilower(c);
  return lower;
}

}  // namespace platform
