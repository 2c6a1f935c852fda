/*
 * Adds, drops and searches menu entries, with the permanent ones kept in front of the current
 * menu's.
 */
#include "board/menu/menutable.h"

#include <utility>

#include "platform/asciitext.h"

namespace board::menu {

bool MenuTable::add(MenuEntry entry) {
  if (full() || entry.handler == nullptr) return false;
  entries_.push_back(std::move(entry));
  return true;
}

// Pops from the back, so the permanent entries keep their places.
void MenuTable::dropcurrent() {
  while (entries_.size() > permanent_) entries_.pop_back();
}

void MenuTable::clear() {
  entries_.clear();
  permanent_ = 0;
}

const MenuEntry* MenuTable::findkey(std::string_view key) const {
  return findif([key](const MenuEntry& entry) { return platform::equalnocase(entry.key, key); });
}

}  // namespace board::menu
