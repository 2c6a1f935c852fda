// One entry of the menu entry table: a key bound to a command of the command
// table, with the access level it needs, its description and parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board/menu/menucommand.h"

namespace board::menu {

// Entry levels below 0 are rules rather than minimums.
inline constexpr std::int16_t kRoomOperatorLevel = -1;  // sysops and operators of the room
inline constexpr std::int16_t kLocalSysopLevel = -2;    // sysops at the local keyboard only

struct MenuEntry {
  std::string key;                       // "base\\key", or as written (global, own "\\")
  const MenuCommand* handler = nullptr;  // none marks the end of the entries in use
  std::int16_t level = 0;                // n >= 0 minimum access, or one of the rules above
  std::string description;               // defaults to the key as written
  std::optional<std::string> first;      // first parameter
  std::optional<std::string> second;     // second parameter (may hold spaces)
};

}  // namespace board::menu
