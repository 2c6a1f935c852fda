/*
 * Scans past blanks and a sign to find a run of digits, then converts only that run; "  -12abc"
 * gives -12.
 */
#include "board/menu/variablevalue.h"

#include <charconv>

namespace board::menu {

std::int64_t leadingnumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' ||
                              text[at] == '\r' || text[at] == '\v' || text[at] == '\f'))
    ++at;
  bool negative = false;
  // The sign is taken off here because from_chars accepts no plus sign.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::size_t end = at;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == at) return 0;
  // Digits beyond what 64 bits hold saturate; every caller clamps further.
  std::int64_t value = 0;
  const auto [ptr, error] = std::from_chars(text.data() + at, text.data() + end, value);
  (void)ptr;
  if (error == std::errc::result_out_of_range) return negative ? INT64_MIN : INT64_MAX;
  // The value was read without its sign, so it is never negative and negating it cannot overflow.
  return negative ? -value : value;
}

}  // namespace board::menu
