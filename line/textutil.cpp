#include "line/textutil.h"

#include <cctype>

namespace line {
namespace {

// Only ASCII letters fold; the upper half of the character set is left as it is.
bool isupperletter(char c) {
  return c >= 'A' && c <= 'Z';
}
bool islowerletter(char c) {
  return c >= 'a' && c <= 'z';
}
char toupperletter(char c) {
  return islowerletter(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
char tolowerletter(char c) {
  return isupperletter(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

bool samechar(char text, char pattern, MatchCase matchcase) {
  if (matchcase == MatchCase::Exact) return text == pattern;
  return tolowerletter(text) == tolowerletter(pattern);
}

}  // namespace

// Iterative matching: on a mismatch only the most recent "*" is retried, one
// character further on. Retrying earlier stars could never succeed where the
// latest one failed, which is what keeps this from going exponential.
bool wildmatch(std::string_view text, std::string_view pattern, MatchCase matchcase) {
  constexpr std::size_t kNoStar = std::string_view::npos;
  std::size_t t = 0;
  std::size_t p = 0;
  std::size_t star = kNoStar;  // pattern position of the latest "*"
  std::size_t resume = 0;      // text position that star is to swallow up to next
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || samechar(text[t], pattern[p], matchcase))) {
      ++p;
      ++t;
    } else if (star != kNoStar) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void capname(std::string& name) {
  bool upper = false;
  bool lower = false;
  for (char c : name) {
    upper = upper || isupperletter(c);
    lower = lower || islowerletter(c);
  }
  if (upper == lower) return;  // mixed case, or no letters at all
  bool firstletter = true;
  char before = ' ';
  for (char& c : name) {
    const bool letter = isupperletter(c) || islowerletter(c);
    const bool startsword = firstletter || before == ' ' || before == '-';
    before = c;
    if (!letter) continue;
    c = startsword ? toupperletter(c) : tolowerletter(c);
    firstletter = false;
  }
}

bool equalnocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace line
