// The byte syntax of the tags in a text source. Both the compiler and the check
// of a stored index use these, so an item starts and ends at the same place
// whichever way the table was made.
#pragma once

#include <cstddef>
#include <string_view>

namespace board {

inline constexpr char kTagStart = '\x01';  // SOH opens a tag
inline constexpr char kTagEnd = '\x02';    // STX closes the tag's number
inline constexpr char kEndOfFile = '\x1a';

struct TextStart {
  std::size_t offset = 0;  // first byte of the item's text
  bool sameline = false;   // text followed the tag without a line end
};

// Where the text of the tag whose STX is at stx begins: after one line end
// (CR LF, LF or CR). Text on the tag's line starts two characters after the
// one following STX, as the board always did, but never past the source.
TextStart textstart(std::string_view source, std::size_t stx);

// True when offset is where textstart puts the text of an STX just before it.
bool tagprecedes(std::string_view source, std::size_t offset);

// End of the text that begins at start: the next SOH, or the end of the source.
// NOTE: a 0x1A as the very last byte is the DOS end-of-file mark, not text.
std::size_t textend(std::string_view source, std::size_t start);

}  // namespace board
