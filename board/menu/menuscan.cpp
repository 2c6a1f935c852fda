/*
 * Scans menu text in one forward pass: the reader converts the raw bytes once, then its position
 * moves only ahead, and the free functions build headers and menu lines from its small steps. No
 * step reports an error; an empty result or the Kind of a line tells the caller what was met.
 */
#include "board/menu/menuscan.h"

namespace board::menu {
namespace {

bool isscanspace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string dostextmode(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\x1a') break;
    // A CR goes only when an LF follows, and a lone CR stays as white space. The bytes a, CR, LF,
    // b, 0x1A, c give a, LF, b.
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    text.push_back(raw[i]);
  }
  return text;
}

std::optional<char> MenuFileReader::get() {
  if (atend()) return std::nullopt;
  return text_[position_++];
}

bool MenuFileReader::match(char expected) {
  if (atend() || text_[position_] != expected) return false;
  ++position_;
  return true;
}

void MenuFileReader::skipspace() {
  while (!atend() && isscanspace(text_[position_])) ++position_;
}

// The stop character is left unread, so callers can tell by the next get or match whether the
// field ended there or was cut at its width.
std::string MenuFileReader::scanuntil(std::size_t width, std::string_view stops) {
  const std::size_t start = position_;
  while (!atend() && position_ - start < width && stops.find(text_[position_]) == stops.npos)
    ++position_;
  return text_.substr(start, position_ - start);
}

void MenuFileReader::skipuntil(std::string_view stops) {
  while (!atend() && stops.find(text_[position_]) == stops.npos) ++position_;
}

std::string scanheadername(MenuFileReader& in) {
  in.skipspace();
  std::string name = in.scanuntil(kHeaderWidth, "]");
  in.skipspace();
  in.match(']');
  while (!name.empty() && isscanspace(name.back())) name.pop_back();
  return name;
}

std::optional<std::string> findfirstheader(MenuFileReader& in) {
  for (;;) {
    in.skipuntil("[;");
    const std::optional<char> found = in.get();
    if (!found) return std::nullopt;
    if (*found == '[') break;
    // Skipping the whole line keeps a "[" inside a comment from being taken for a header.
    in.skipline();
    in.skipspace();
  }
  std::string name = scanheadername(in);
  in.skipline();
  in.skipspace();
  return name;
}

// "A,goto main.mnu,10,Main menu; note" gives the key "A", the command "goto main.mnu", the level
// "10" and the description "Main menu"; the note is dropped.
MenuLine scanmenuline(MenuFileReader& in) {
  MenuLine line;
  in.skipspace();
  if (in.atend()) return line;

  line.key = in.scanuntil(kKeyWidth, ",\n");
  if (!line.key.empty() && line.key.front() == ';') {
    // The key scan may have stopped at a comma within the comment, so the rest of that line must
    // go too.
    in.skipline();
    in.skipspace();
    line.kind = MenuLine::Kind::Comment;
    return line;
  }

  in.match(',');
  in.skipspace();
  line.command = in.scanuntil(kCommandWidth, ",;");
  if (in.get() != ',') {
    in.skipline();
    line.kind = MenuLine::Kind::NoLevel;
    return line;
  }

  in.skipspace();
  line.level = in.scanuntil(kLevelWidth, ",;");
  if (in.get() != ',') {
    in.skipline();
    line.kind = MenuLine::Kind::NoDescription;
    return line;
  }

  in.skipspace();
  line.description = in.scanuntil(kDescriptionWidth, ",;");
  if (line.description.empty()) line.description = line.key;
  if (in.get() != ';') {
    // A further comma or a description over 80 characters leads here; reading on past the next ";"
    // lets the following scan start on a fresh line.
    in.skipuntil(";");
    in.match(';');
    in.skipspace();
    line.kind = MenuLine::Kind::TooManyFields;
    return line;
  }

  // Whatever follows the ";" on its line is the sysop's remark.
  in.skipline();
  in.skipspace();
  line.kind = MenuLine::Kind::Entry;
  return line;
}

}  // namespace board::menu
