/*
 * Turns the bytes of a system file into lines and numbers. textmode first strips the disk form;
 * LineReader then cuts the text into bounded pieces, while ValueScanner picks the numbers after
 * colons. Both readers keep a position in a view they do not own, so the text must outlive them
 * and the pieces they return. Number parsing is shared and saturates instead of failing on large
 * values.
 */
#include "board/systemfiles/textform.h"

#include <charconv>

namespace board {

namespace {

bool blank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

// Parses an optionally signed run of digits at the start of text; nullopt
// without a digit. used is the count of characters taken.
std::optional<std::int64_t> parsesigned(std::string_view text, std::int64_t low, std::int64_t high,
                                        std::size_t& used) {
  // low must not be above 0 nor high below it. Without a digit used is left unset, so callers
  // start it at 0.
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::size_t digits = i;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == i) return std::nullopt;
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data() + i, text.data() + digits, magnitude);
  (void)end;
  used = digits;
  const std::uint64_t limit =
      negative ? static_cast<std::uint64_t>(-low) : static_cast<std::uint64_t>(high);
  // A run too long even for 64 bits is treated like one over the limit. For 16-bit bounds "-40000"
  // has magnitude 40000 > 32768 and gives -32768.
  if (error != std::errc{} || magnitude > limit) return negative ? low : high;
  return negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace

std::string textmode(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != kEndOfText; ++i) {
    // A CR without an LF right after it is kept.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(bytes[i]);
  }
  return text;
}

void addline(std::string& out, std::string_view line) {
  out.append(line);
  out.append("\r\n");
}

std::optional<std::string_view> LineReader::next() {
  if (pos_ >= text_.size()) return std::nullopt;
  // One place is held back as for a terminating zero, and at least one character is taken so that
  // the reader moves on. With limit 5, "abcdef\n" gives "abcd" and "ef", while "abcd\n" gives
  // "abcd" and then an empty piece.
  const std::size_t room = limit_ > 1 ? limit_ - 1 : 1;
  std::size_t end = pos_;
  while (end < text_.size() && end - pos_ < room) {
    if (text_[end++] == '\n') break;
  }
  std::string_view piece = text_.substr(pos_, end - pos_);
  pos_ = end;
  if (!piece.empty() && piece.back() == '\n') piece.remove_suffix(1);
  return piece;
}

// A colon without a number yields nullopt but is consumed, so the next call goes on to the
// following label: "A:\nB: 5" gives nullopt, then 5.
std::optional<std::int64_t> ValueScanner::next(std::int64_t low, std::int64_t high) {
  std::size_t colon = text_.find(':', pos_);
  if (colon == std::string_view::npos) {
    pos_ = text_.size();
    return std::nullopt;
  }
  pos_ = colon + 1;
  while (pos_ < text_.size() && blank(text_[pos_])) ++pos_;
  std::size_t used = 0;
  auto value = parsesigned(text_.substr(pos_), low, high, used);
  pos_ += used;
  return value;
}

std::optional<std::int32_t> ValueScanner::next32() {
  auto value = next(INT32_MIN, INT32_MAX);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<std::int16_t> ValueScanner::next16() {
  auto value = next(INT16_MIN, INT16_MAX);
  if (!value) return std::nullopt;
  return static_cast<std::int16_t>(*value);
}

std::int64_t leadingnumber(std::string_view text, std::int64_t low, std::int64_t high) {
  std::size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  std::size_t used = 0;
  return parsesigned(text.substr(i), low, high, used).value_or(0);
}

}  // namespace board
