// The four pull-down menus of the menu bar.
#pragma once

#include <span>
#include <string_view>

#include "scrnedit/keys.h"
#include "scrnedit/ui.h"

namespace scrnedit {

struct MenuItem {
  std::string_view text;
  Command command;  // None: the item only closes the menu
};

struct Menu {
  std::string_view title;
  int column;  // of the title on the menu bar, from 0
  std::span<const MenuItem> items;
};

std::span<const Menu> menus();

// Runs the menus from the File menu until an item is chosen (its command) or
// Esc or F4 closes them (None).
Command runmenus(Ui& ui);

}  // namespace scrnedit
