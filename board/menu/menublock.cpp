/*
 * Turns the lines of a [menu] block into entries of the context's table. readmenublock passes each
 * scanned line through reportscanerror, which turns away badly formed ones, and buildentry, which
 * splits the command field, looks the command up and converts the level and key. A rejected line
 * costs only itself: it is reported locally and the loop goes on, while comments are dropped
 * silently. The end of the block or a full table stops the reading.
 */
#include "board/menu/menublock.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "board/menu/menuname.h"
#include "platform/asciitext.h"

namespace board::menu {
namespace {

bool iscommandspace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Compares whole keys without regard to case: "VER" matches, "verb" does not.
bool isversionkey(std::string_view key) {
  constexpr std::array<std::string_view, 4> kVersionKeys = {"ver", "version", "about", "copyright"};
  return std::any_of(kVersionKeys.begin(), kVersionKeys.end(), [key](std::string_view reserved) {
    return platform::equalnocase(key, reserved);
  });
}

// Reports a line whose fields do not fit; true when the line gave an entry.
bool reportscanerror(const MenuLoaderContext& context, const MenuLine& line,
                     std::string_view menuname) {
  switch (line.kind) {
    case MenuLine::Kind::NoLevel:
      printlocalf(context, "Too few parameters in '%s' in [menu] block of '%s'\n",
                  {line.key, menuname});
      return false;
    case MenuLine::Kind::NoDescription:
      printlocalf(context, "Too few parameters in  '%s' in [menu] block of '%s'\n",
                  {line.key, menuname});
      return false;
    case MenuLine::Kind::TooManyFields:
      printlocalf(context, "Too many parameters in '%s' in [menu] block of '%s'\n",
                  {line.key, menuname});
      return false;
    case MenuLine::Kind::Entry:
      return true;
    case MenuLine::Kind::End:
    case MenuLine::Kind::Comment:
      break;
  }
  return false;
}

std::optional<MenuEntry> buildentry(const MenuLoaderContext& context, const MenuLine& line,
                                    std::string_view menuname, MenuMode mode) {
  CommandWords words = splitcommandfield(line.command);
  // Without a findcommand function no command is known, so each entry line is reported and
  // dropped.
  const MenuCommand* command = context.findcommand ? context.findcommand(words.name) : nullptr;
  if (command == nullptr) {
    printlocalf(context, "Unknown command '%s' in [menu] block of '%s'\n", {words.name, menuname});
    return std::nullopt;
  }
  // Checked after the command, so a line wrong in both is reported for its command alone.
  const std::optional<std::int16_t> level = menuentrylevel(line.level);
  if (!level) {
    printlocalf(context, "Non-number for level in '%s' in [menu] block of '%s'\n",
                {line.key, menuname});
    return std::nullopt;
  }
  MenuEntry entry;
  entry.key = menuentrykey(line.key, menubasename(menuname), mode);
  entry.handler = command;
  entry.level = *level;
  entry.description = line.description;
  entry.first = std::move(words.first);
  entry.second = std::move(words.second);
  return entry;
}

}  // namespace

std::string menuentrykey(std::string_view written, std::string_view basename, MenuMode mode) {
  std::string key(written);
  // Done before the test for a backslash, so that a key written "main/q" counts as already
  // qualified.
  std::replace(key.begin(), key.end(), '/', '\\');
  // A match is at least three characters long, so front() exists; "ver" becomes "$er".
  if (isversionkey(key)) key.front() = '$';
  if (mode == MenuMode::Global || key.find('\\') != std::string::npos) return key;
  // With the base name "main" the key "q" is stored as "main\q".
  return std::string(basename) + '\\' + key;
}

std::optional<std::int16_t> menuentrylevel(std::string_view field) {
  std::size_t at = 0;
  bool negative = false;
  if (at < field.size() && (field[at] == '+' || field[at] == '-')) negative = field[at++] == '-';
  constexpr std::int64_t kCeiling = std::int64_t{1} << 20;  // past any 16-bit value
  std::int64_t value = 0;
  // Held at the ceiling after each digit, so a number of any length cannot overflow: the largest
  // step is ten times 2^20 plus 9.
  for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at)
    value = std::min(value * 10 + (field[at] - '0'), kCeiling);
  const bool leadingdigit = !field.empty() && field.front() >= '0' && field.front() <= '9';
  // "-5" passes for its nonzero value and "0" for its leading digit; "-0" and an empty field have
  // neither and fail.
  if (value == 0 && !leadingdigit) return std::nullopt;
  if (negative) value = -value;
  // Clamped before the cast, so 70000 becomes 32767 instead of wrapping round to another level.
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

CommandWords splitcommandfield(std::string_view field) {
  CommandWords words;
  std::size_t at = 0;
  auto skipspace = [&] {
    while (at < field.size() && iscommandspace(field[at])) ++at;
  };
  auto word = [&] {
    const std::size_t start = at;
    while (at < field.size() && !iscommandspace(field[at])) ++at;
    return std::string(field.substr(start, at - start));
  };
  skipspace();
  words.name = word();
  skipspace();
  std::string first = word();
  // A field with just a name leaves both parameters unset, which is not the same as empty.
  if (first.empty()) return words;
  words.first = std::move(first);
  // Further white space belongs to the rest: "goto a.mnu  x", with two spaces before the x, gives
  // " x" as the second parameter.
  if (at < field.size()) ++at;  // the one white space character that ends the second word
  if (at < field.size()) words.second = std::string(field.substr(at));
  return words;
}

void readmenublock(MenuLoaderContext& context, MenuFileReader& in, std::string_view menuname,
                   MenuMode mode) {
  for (;;) {
    const MenuLine line = scanmenuline(in);
    if (line.kind == MenuLine::Kind::End) return;
    if (!reportscanerror(context, line, menuname)) continue;
    std::optional<MenuEntry> entry = buildentry(context, line, menuname, mode);
    if (!entry) continue;
    // Permanent entries alone may have filled the table: then nothing is added.
    if (!context.table.add(std::move(*entry)) || context.table.full()) {
      // Also reached when the entry just added took the last place: it is kept, and the rest of
      // the block is not read.
      printlocalf(context, "Menu memory full on '%s'\n", {menuname});
      return;
    }
  }
}

}  // namespace board::menu
