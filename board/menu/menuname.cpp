/*
 * Works on menu names as plain text; a name without "." is kept whole up to the width, as substr
 * accepts npos.
 */
#include "board/menu/menuname.h"

namespace board::menu {

std::string menubasename(std::string_view name) {
  const std::string_view base = name.substr(0, name.find('.'));
  return std::string(base.substr(0, kBaseNameWidth));
}

std::string menufilepath(std::string_view menudir, std::string_view name) {
  std::string path(menudir);
  path += '\\';
  path += name;
  return path;
}

}  // namespace board::menu
