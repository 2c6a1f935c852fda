// How the system files look as text: CR LF line ends and the 0x1A end byte on
// disk, "\n" in memory, lines read with a bounded buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace board {

inline constexpr char kEndOfText = 0x1A;

// The bytes a text-mode reader sees: everything before the first 0x1A, each
// CR LF turned into "\n".
std::string textmode(std::string_view bytes);

// Appends a line and its CR LF.
void addline(std::string& out, std::string_view line);

// Reads "\n"-ended lines in pieces of at most limit characters, the newline
// counted, like a fixed buffer would; the newline is dropped.
class LineReader {
 public:
  LineReader(std::string_view text, std::size_t limit) : text_(text), limit_(limit) {}
  std::optional<std::string_view> next();

 private:
  std::string_view text_;
  std::size_t limit_;
  std::size_t pos_ = 0;
};

// Reads the values of label-and-value lines in order: everything up to the
// next colon is skipped, then blanks, then an optionally signed number.
// Values that do not fit are saturated.
class ValueScanner {
 public:
  explicit ValueScanner(std::string_view text) : text_(text) {}
  std::optional<std::int32_t> next32();
  std::optional<std::int16_t> next16();

 private:
  std::optional<std::int64_t> next(std::int64_t low, std::int64_t high);
  std::string_view text_;
  std::size_t pos_ = 0;
};

// A leading, optionally signed number of a text (after blanks), saturated to
// [low, high]; 0 when there is none, as the C library's readers gave.
std::int64_t leadingnumber(std::string_view text, std::int64_t low, std::int64_t high);

}  // namespace board
