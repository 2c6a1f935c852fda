// The BBS.INI preload list: one text of menu names, each followed by a space,
// with a space in front (" MAIN.MNU MSG.MNU ").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace board::menu {

// True when the name, in upper case and with a space on each side, occurs in
// the list. The list itself is turned to upper case on the way, as it always
// has been on its first compare (doing it again changes nothing).
bool preloadlisted(std::string& list, std::string_view name);

struct PreloadName {
  std::size_t offset = 0;  // where the name stands in the list
  std::string name;
};

// The names of the list, in order.
std::vector<PreloadName> preloadnames(std::string_view list);

// Overwrites a name with spaces, so that the menu loads from its file from now on.
void blankpreload(std::string& list, const PreloadName& entry);

}  // namespace board::menu
