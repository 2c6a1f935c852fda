// The sysop's editors of the two menus that list the board's doors and its
// transfer areas (door.mnu, xferarea.mnu) with their help files: a table of
// the entries, delete by key, add by asking each field.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace board {

struct Context;

enum class MenuKind { TransferAreas, Doors };

// An entry line of a menu: key, command with its parameters, level, description.
struct MenuLineEntry {
  std::string key;
  std::string command;
  std::string level;
  std::string description;
};

// The fields of a menu line after "[menu]"; nothing for a comment, an empty
// line or one without its three commas.
std::optional<MenuLineEntry> readmenuentry(std::string_view line);

// The line and help line the editor writes for an entry.
std::string menuentryline(MenuKind kind, const MenuLineEntry& entry);
std::string helpentryline(std::string_view key, std::string_view helptext);

void editmenufile(Context& ctx, MenuKind kind);

}  // namespace board
