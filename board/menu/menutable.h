// The menu entry table: one list of 998 slots for the whole call. Entries below
// the permanent count (built-ins, global menu, preloaded menus) survive every
// menu change; the rest belong to the menu whose [menu] block was read last.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "board/menu/menuentry.h"

namespace board::menu {

class MenuTable {
 public:
  static constexpr std::size_t kCapacity = 998;

  MenuTable() { entries_.reserve(kCapacity); }

  std::size_t permanentcount() const { return permanent_; }
  std::size_t inusecount() const { return entries_.size(); }
  bool full() const { return entries_.size() >= kCapacity; }
  std::span<const MenuEntry> inuse() const { return entries_; }

  // Takes the next slot; refused (false) when the table is full or the entry
  // has no handler, since an empty handler would end the entries in use.
  bool add(MenuEntry entry);
  // Frees the entries of the current menu; only the permanent ones remain.
  void dropcurrent();
  // The entries in use become permanent.
  void makepermanent() { permanent_ = entries_.size(); }
  void clear();

  // Front-to-back searches: an entry nearer the front wins.
  const MenuEntry* findkey(std::string_view key) const;  // without regard to case
  template <typename Predicate>
  const MenuEntry* findif(Predicate matches) const {
    for (const MenuEntry& entry : entries_)
      if (matches(entry)) return &entry;
    return nullptr;
  }

 private:
  std::vector<MenuEntry> entries_;
  std::size_t permanent_ = 0;
};

}  // namespace board::menu
