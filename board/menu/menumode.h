// What a menu is being loaded as.
#pragma once

namespace board::menu {

enum class MenuMode {
  Ordinary = 0,  // a menu being entered; its entries go at the next change
  Global = 1,    // the global menu: keys unqualified, entries permanent
  Preload = 2,   // a preloaded menu: entries permanent, no [do] block allowed
};

}  // namespace board::menu
