#include "line/charset.h"

#include <algorithm>
#include <cctype>

#include "platform/console.h"

namespace line {
namespace {

// NOTE: a terminal type names an emulation, not a character set. These are
// the names whose character set goes without saying: BBS clients draw CP437,
// and the terminals that name themselves like these run in UTF-8 today. Any
// other name (vt100, linux, unknown) leaves the choice to the caller.
constexpr std::string_view kCp437Types[] = {"ansi", "ansi-bbs", "pcansi", "syncterm", "cp437"};
constexpr std::string_view kUtf8Prefixes[] = {
    "xterm",   "screen", "tmux",    "rxvt-unicode", "putty", "alacritty", "foot",   "kitty",
    "wezterm", "mintty", "konsole", "gnome",        "vte",   "iterm",     "contour"};

bool startsnocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

constexpr char kUnmappable = '?';

}  // namespace

std::optional<Charset> charsetforterminal(std::string_view type) {
  for (std::string_view name : kCp437Types)
    if (type.size() == name.size() && startsnocase(type, name)) return Charset::Cp437;
  for (std::string_view prefix : kUtf8Prefixes)
    if (startsnocase(type, prefix)) return Charset::Utf8;
  return std::nullopt;
}

void appendforcaller(std::string& out, std::string_view text, Charset charset) {
  if (charset == Charset::Cp437) {
    out.append(text);
    return;
  }
  // Runs of ASCII go as they are: most text is nothing else.
  std::size_t from = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<std::uint8_t>(text[at]);
    if (byte < 0x80) continue;
    out.append(text.substr(from, at - from));
    out.append(platform::cp437toutf8(byte));
    from = at + 1;
  }
  out.append(text.substr(from));
}

int Utf8Keys::finish(std::array<std::uint8_t, 2>& keys, int at) {
  const bool valid = code_ >= least_ && code_ <= 0x10FFFF && (code_ < 0xD800 || code_ > 0xDFFF);
  std::optional<std::uint8_t> key;
  if (valid) key = platform::unicodetocp437(code_);
  keys[static_cast<std::size_t>(at)] = key ? *key : kUnmappable;
  return at + 1;
}

int Utf8Keys::feed(std::uint8_t byte, std::array<std::uint8_t, 2>& keys) {
  int count = 0;
  if ((byte & 0xC0) == 0x80) {
    if (left_ == 0) {
      keys[0] = kUnmappable;  // a continuation with nothing to continue
      return 1;
    }
    code_ = (code_ << 6) | (byte & 0x3F);
    if (--left_ == 0) return finish(keys, 0);
    return 0;
  }
  // Anything else ends a character that was still awaiting bytes.
  if (left_ > 0) {
    left_ = 0;
    keys[0] = kUnmappable;
    count = 1;
  }
  if (byte < 0x80) {
    keys[static_cast<std::size_t>(count)] = byte;
    return count + 1;
  }
  if ((byte & 0xE0) == 0xC0) {
    code_ = byte & 0x1F;
    left_ = 1;
    least_ = 0x80;
  } else if ((byte & 0xF0) == 0xE0) {
    code_ = byte & 0x0F;
    left_ = 2;
    least_ = 0x800;
  } else if ((byte & 0xF8) == 0xF0) {
    code_ = byte & 0x07;
    left_ = 3;
    least_ = 0x10000;
  } else {
    keys[static_cast<std::size_t>(count)] = kUnmappable;  // 0xF8 and up start nothing
    return count + 1;
  }
  return count;
}

}  // namespace line
