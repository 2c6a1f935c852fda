// What loading menus reads and changes, handed in by the board so that the
// loader holds no state of its own.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "board/menu/doblockrunner.h"
#include "board/menu/menucommand.h"
#include "board/menu/menufile.h"
#include "board/menu/menutable.h"
#include "line/format.h"

namespace board::menu {

using PrintLocal = std::function<void(std::string_view)>;

struct MenuLoaderContext {
  MenuTable& table;
  std::string& preload;         // BBS.INI preload list; turned to upper case when compared
  bool& exitmenu;               // the menu cycle's exit-menu flag, cleared by every load
  DoBlockRunner& doblock;       // the [do] block interpreter
  std::string menudir = "mnu";  // BBS.INI menudir
  FindCommand findcommand;      // the command table
  PrintLocal printlocal;        // the sysop's local screen
  ReadFile readfile = readmenufile;
};

inline constexpr std::size_t kLocalPrintLimit = 2000;

// Formats one of the loader's messages for the local screen.
inline void printlocalf(const MenuLoaderContext& context, std::string_view format,
                        std::initializer_list<line::FormatArg> args) {
  if (context.printlocal) context.printlocal(line::cformat(format, args, kLocalPrintLimit).text);
}

}  // namespace board::menu
