// Reading the lines of a [menu] block into the menu entry table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/menu/menuloadcontext.h"
#include "board/menu/menumode.h"
#include "board/menu/menuscan.h"

namespace board::menu {

// Reads entries from the reader's position to the end of the file, or until
// the table is full. Lines with errors are reported and dropped one by one.
void readmenublock(MenuLoaderContext& context, MenuFileReader& in, std::string_view menuname,
                   MenuMode mode);

// The key as the table stores it: "/" turned to "\\", the version keys given a
// "$" so no menu can take them over, and qualified by the menu's base name
// unless it names its own menu or belongs to the global menu.
std::string menuentrykey(std::string_view written, std::string_view basename, MenuMode mode);

// A level field: a nonzero number, or one beginning with a digit (so "0"
// passes and "zero" does not). Leading sign allowed, trailing text ignored,
// saturated to 16 bits.
std::optional<std::int16_t> menuentrylevel(std::string_view field);

struct CommandWords {
  std::string name;
  std::optional<std::string> first;   // the second word
  std::optional<std::string> second;  // everything after the second word
};

// Splits a command field at white space (space, tab, LF, CR).
CommandWords splitcommandfield(std::string_view field);

}  // namespace board::menu
