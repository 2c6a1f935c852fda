#include "line/foreigntext.h"

namespace line {
namespace {

constexpr char kEsc = 0x1B;
constexpr char kBell = 0x07;
constexpr char kReplacement = '?';
constexpr std::size_t kLongestColour = 32;  // "ESC[0;1;5;37;44m" and then some

bool isparameter(unsigned char c) {
  return c >= 0x30 && c <= 0x3F;
}
bool isintermediate(unsigned char c) {
  return c >= 0x20 && c <= 0x2F;
}
bool isfinal(unsigned char c) {
  return c >= 0x40 && c <= 0x7E;
}

// The length of the escape sequence at text[0] (an ESC), as the terminal
// would take it; a cut sequence runs to the end of the text.
std::size_t sequencelength(std::string_view text) {
  if (text.size() < 2) return text.size();
  const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char kind = at(1);
  if (kind == '[') {
    std::size_t i = 2;
    while (i < text.size() && isparameter(at(i))) ++i;
    while (i < text.size() && isintermediate(at(i))) ++i;
    // A byte that ends no sequence ends this one before it; it is looked at again.
    return i < text.size() && isfinal(at(i)) ? i + 1 : i;
  }
  if (kind == ']' || kind == 'P' || kind == 'X' || kind == '^' || kind == '_') {
    // Strings up to BEL or ST; a line end is kept, whatever the string was.
    for (std::size_t i = 2; i < text.size(); ++i) {
      if (text[i] == kBell) return i + 1;
      if (text[i] == kEsc && i + 1 < text.size() && text[i + 1] == '\\') return i + 2;
      if (text[i] == '\n' || text[i] == '\r') return i;
    }
    return text.size();
  }
  std::size_t i = 1;
  while (i < text.size() && isintermediate(at(i))) ++i;
  return i < text.size() && at(i) >= 0x30 && at(i) <= 0x7E ? i + 1 : i;
}

// ESC [ digits and semicolons m: colour and nothing else.
bool iscolour(std::string_view sequence) {
  if (sequence.size() < 3 || sequence.size() > kLongestColour) return false;
  if (sequence[1] != '[' || sequence.back() != 'm') return false;
  for (char c : sequence.substr(2, sequence.size() - 3))
    if ((c < '0' || c > '9') && c != ';') return false;
  return true;
}

}  // namespace

std::string foreigntext(std::string_view text, ForeignRules rules) {
  const bool colour = rules.ansi && rules.allowcolour;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == kEsc) {
      const std::size_t length = sequencelength(text.substr(i));
      const std::string_view sequence = text.substr(i, length);
      if (colour && iscolour(sequence)) out += sequence;
      i += length;
      continue;
    }
    if (c == '\r') {
      // Only as part of a line end: a bare one would let a text write over the line before.
      if (i + 1 < text.size() && text[i + 1] == '\n') out += c;
    } else if (byte >= 0x20 && byte != 0x7F) {
      out += c;
    } else if (c == '\n' || c == '\t') {
      out += c;
    } else {
      out += kReplacement;
    }
    ++i;
  }
  return out;
}

std::string foreignline(std::string_view text, ForeignRules rules) {
  std::string out = foreigntext(text, rules);
  for (char& c : out)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return out;
}

std::string escapecontrol(std::string_view text, LineEnds lineends) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool control = byte < 0x20 || byte == 0x7F;
    if (!control || (c == '\n' && lineends == LineEnds::Keep)) {
      out += c;
      continue;
    }
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
  }
  return out;
}

bool holdscontrol(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

std::string cleanname(std::string_view name) {
  constexpr char kBlankMarker = 0x1A;
  std::string out(name);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 || byte == 0x7F) && c != kBlankMarker) c = kReplacement;
  }
  return out;
}

}  // namespace line
