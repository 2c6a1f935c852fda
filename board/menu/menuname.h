// Names of menu files: where a menu lives and the base name that qualifies its keys.
#pragma once

#include <string>
#include <string_view>

namespace board::menu {

inline constexpr std::size_t kBaseNameWidth = 20;

// "x-fer.mnu" gives "x-fer": the name up to its first ".", at most 20 characters.
std::string menubasename(std::string_view name);

// "%s\\%s" of the menu directory and the name.
std::string menufilepath(std::string_view menudir, std::string_view name);

}  // namespace board::menu
