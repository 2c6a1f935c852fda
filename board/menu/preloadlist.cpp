/*
 * Searches, splits and blanks the list of menu names; offsets from preloadnames stay good for
 * blankpreload, since neither blanking nor upper-casing changes the list's length.
 */
#include "board/menu/preloadlist.h"

#include <algorithm>

#include "platform/asciitext.h"

namespace board::menu {

bool preloadlisted(std::string& list, std::string_view name) {
  for (char& c : list) c = platform::asciiupper(c);
  // The spaces on both sides keep MAIN.MNU from matching inside XMAIN.MNU.
  const std::string needle = " " + platform::uppercopy(name) + " ";
  return list.find(needle) != std::string::npos;
}

std::vector<PreloadName> preloadnames(std::string_view list) {
  std::vector<PreloadName> names;
  std::size_t at = 0;
  while (at < list.size()) {
    at = list.find_first_not_of(' ', at);
    if (at == std::string_view::npos) break;
    std::size_t end = list.find(' ', at);
    if (end == std::string_view::npos) end = list.size();
    names.push_back({at, std::string(list.substr(at, end - at))});
    at = end;
  }
  return names;
}

void blankpreload(std::string& list, const PreloadName& entry) {
  if (entry.offset >= list.size()) return;
  // Clipped so that the blanks never run past the end and lengthen the list.
  const std::size_t length = std::min(entry.name.size(), list.size() - entry.offset);
  list.replace(entry.offset, length, length, ' ');
}

}  // namespace board::menu
