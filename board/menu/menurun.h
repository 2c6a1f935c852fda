// Entering menus with the board's own command table and [do] interpreter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/menu/loadresult.h"
#include "board/menu/menumode.h"

namespace board {
struct Context;
}

namespace board::menu {

// Loads a menu file; a [do] block runs and a goto it left pending is carried out.
LoadResult runmenufile(Context& ctx, std::string_view name, MenuMode mode,
                       const std::optional<std::string>& label = std::nullopt);

// At the start of a call: the global menu and the preload list.
void loadcallmenus(Context& ctx);

}  // namespace board::menu
