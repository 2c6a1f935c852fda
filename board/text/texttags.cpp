/*
 * Locates the text of an item from the control bytes around it. tagprecedes tests an offset by
 * running textstart from the STX bytes just before it, so the two cannot disagree.
 */
#include "board/text/texttags.h"

#include <algorithm>

namespace board {

TextStart textstart(std::string_view source, std::size_t stx) {
  auto at = [&](std::size_t i) { return i < source.size() ? source[i] : '\0'; };
  char next = at(stx + 1);
  if (next == '\r') return {at(stx + 2) == '\n' ? stx + 3 : stx + 2, false};
  if (next == '\n') return {stx + 2, false};
  return {std::min(stx + 3, source.size()), true};
}

bool tagprecedes(std::string_view source, std::size_t offset) {
  if (offset > source.size()) return false;
  // textstart moves 3 bytes past STX for CR LF and 2 for a lone LF; a distance of 1 arises when
  // STX is the source's last byte and the offset is clamped.
  for (std::size_t back = 3; back >= 1; --back) {
    if (offset < back) continue;
    std::size_t stx = offset - back;
    if (source[stx] == kTagEnd && textstart(source, stx).offset == offset) return true;
  }
  return false;
}

std::size_t textend(std::string_view source, std::size_t start) {
  if (start >= source.size()) return source.size();
  std::size_t soh = source.find(kTagStart, start);
  if (soh != std::string_view::npos) return soh;
  if (source.back() == kEndOfFile) return source.size() - 1;
  return source.size();
}

}  // namespace board
