// A command of the command table as menu entries refer to it. The table itself
// and the handlers belong to the menu cycle; the loader only needs to find a
// command by the name a menu file writes.
#pragma once

#include <functional>
#include <string_view>

namespace board::menu {

struct MenuCommand {
  std::string_view name;  // as menu files write it
};

// Finds a command by name without regard to case; nullptr when there is none.
using FindCommand = std::function<const MenuCommand*(std::string_view name)>;

}  // namespace board::menu
