// The entries every call has at the front of the menu entry table.
#pragma once

#include "board/menu/menucommand.h"
#include "board/menu/menutable.h"

namespace board::menu {

inline constexpr std::size_t kBuiltinEntryCount = 6;

// Adds ver, version, about, copyright, readborders and pref, in that order,
// each with level 0, no parameters and an empty description.
void addbuiltinentries(MenuTable& table, const FindCommand& findcommand);

}  // namespace board::menu
