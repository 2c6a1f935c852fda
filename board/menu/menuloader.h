// Loading menu files into the menu entry table: entering a menu, and the
// global and preloaded menus that stay in the table for the whole call.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/menu/loadresult.h"
#include "board/menu/menuloadcontext.h"
#include "board/menu/menumode.h"

namespace board::menu {

// Loads the menu file named name. The entries of the previous ordinary menu
// are dropped first, whatever happens next. A label is given only while a goto
// to a label of this file is carried out. Messages go to the local screen; a
// missing file is left for the caller to report.
LoadResult loadmenu(MenuLoaderContext& context, std::string_view name, MenuMode mode,
                    const std::optional<std::string>& label = std::nullopt);

// loadmenu, and a goto-type command the [do] block left pending is carried out
// here (then the result is Ready).
LoadResult runmenu(MenuLoaderContext& context, std::string_view name, MenuMode mode,
                   const std::optional<std::string>& label = std::nullopt);

// At the start of a call: the global menu (BBS.INI GlobalMenu), then every
// menu of the preload list. A menu that cannot be preloaded is taken off the
// list and loads from its file as an ordinary menu from then on.
void loadcallmenus(MenuLoaderContext& context, std::string_view globalmenu);

}  // namespace board::menu
