/*
 * Splits a typed line into a command letter and its arguments, and turns the arguments into a pair
 * of line numbers. Both number readers go through takenumber, which eats what it read from the
 * view, so a range is taken left to right: a number, one separator, a number. Numbers are held
 * within int but not compared with the text, so zero, negative or reversed values reach the caller
 * as typed.
 */
#include "board/lineeditor/editorrange.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>

#include "board/lineeditor/editortext.h"
#include "platform/asciitext.h"

namespace board::mail {
namespace {

// Reads a signed decimal number at the front of text (after blanks), as a
// decimal conversion would, and saturates it to int. Consumes what it read.
std::optional<int> takenumber(std::string_view& text) {
  std::size_t at = 0;
  while (at < text.size() && platform::iswhitespace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    negative = text[at] == '-';
    ++at;
  }
  std::size_t digits = at;
  while (digits < text.size() && platform::isasciidigit(text[digits])) ++digits;
  if (digits == at) return std::nullopt;

  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + digits, value);
  // from_chars leaves value at 0 when the number is too long, so the error is tested besides the
  // size. Clamping before the sign keeps the negated value within int as well.
  if (error == std::errc::result_out_of_range || value > INT_MAX) value = INT_MAX;
  (void)end;
  text.remove_prefix(digits);
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

std::optional<EditorCommand> parsecommand(std::string_view line) {
  // A lone "." or "/" still counts as a command, with letter 0 and no arguments.
  if (line.empty() || line.size() > kEditorCommandLength) return std::nullopt;
  if (line[0] != '.' && line[0] != '/') return std::nullopt;
  EditorCommand command;
  if (line.size() > 1)
    command.letter = static_cast<char>(std::tolower(static_cast<unsigned char>(line[1])));
  if (line.size() > 2) command.arguments = line.substr(2);
  return command;
}

LineRange parserange(std::string_view arguments, int lastline, RangeSeparator separator) {
  std::string_view rest = arguments;
  const std::optional<int> first = takenumber(rest);
  if (!first) return LineRange{1, lastline, false};
  LineRange range{*first, *first, true};
  if (rest.empty()) return range;

  const char between = rest.front();
  if (separator == RangeSeparator::DashOnly && between != '-') return range;
  // With Any, "3x9" gives 3 to 9, "3-" runs to lastline and "3x" stays 3 to 3; with DashOnly "3-"
  // stays 3 to 3 as well.
  rest.remove_prefix(1);
  if (const std::optional<int> last = takenumber(rest)) {
    range.last = *last;
  } else if (separator == RangeSeparator::Any && (between == '-' || between == ',')) {
    range.last = lastline;
  }
  return range;
}

int parselinenumber(std::string_view answer) {
  return takenumber(answer).value_or(0);
}

}  // namespace board::mail
