// The caller's character set. The board's texts, screens and keys are CP437;
// a caller whose terminal speaks UTF-8 is sent the same characters as UTF-8
// and its typed characters come back as CP437. Only text goes this way: the
// raw line of transfers and doors never passes here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace line {

enum class Charset : std::uint8_t { Cp437, Utf8 };

// What a terminal type tells of the character set: CP437 for the names BBS
// clients give, UTF-8 for the terminals of today's desktops, nothing for the
// rest (vt100, unknown, an empty name).
std::optional<Charset> charsetforterminal(std::string_view terminaltype);

// Appends CP437 text to out in the caller's character set.
void appendforcaller(std::string& out, std::string_view text, Charset charset);

// Typed UTF-8 to CP437 keys, one byte at a time, so a character split across
// network segments comes out whole. A character CP437 lacks, and a broken
// sequence, come out as "?".
class Utf8Keys {
 public:
  // Takes one byte; returns how many keys it completed (0 to 2) in keys.
  int feed(std::uint8_t byte, std::array<std::uint8_t, 2>& keys);
  // Part of a character has arrived and the rest is awaited.
  bool partial() const { return left_ > 0; }
  void reset() { left_ = 0; }

 private:
  int finish(std::array<std::uint8_t, 2>& keys, int at);
  char32_t code_ = 0;
  char32_t least_ = 0;  // the smallest code the sequence's length may carry
  int left_ = 0;        // continuation bytes still to come
};

}  // namespace line
