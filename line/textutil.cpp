#include "line/textutil.h"

#include "platform/asciitext.h"

namespace line {
namespace {

using platform::asciilower;
using platform::asciiupper;
using platform::isasciilower;
using platform::isasciiupper;

bool samechar(char text, char pattern, MatchCase matchcase) {
  if (matchcase == MatchCase::Exact) return text == pattern;
  return asciilower(text) == asciilower(pattern);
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
    upper = upper || isasciiupper(c);
    lower = lower || isasciilower(c);
  }
  if (upper == lower) return;  // mixed case, or no letters at all
  bool firstletter = true;
  char before = ' ';
  for (char& c : name) {
    const bool letter = isasciiupper(c) || isasciilower(c);
    const bool startsword = firstletter || before == ' ' || before == '-';
    before = c;
    if (!letter) continue;
    c = startsword ? asciiupper(c) : asciilower(c);
    firstletter = false;
  }
}

}  // namespace line
