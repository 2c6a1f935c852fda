#include "board/menu/builtinentries.h"

#include <string_view>
#include <utility>

namespace board::menu {
namespace {

struct BuiltinEntry {
  std::string_view key;
  std::string_view command;
};

// No hidden keys here: a built-in key that no menu file shows is a back door.
constexpr BuiltinEntry kBuiltinEntries[kBuiltinEntryCount] = {
    {"ver", "version"},       {"version", "version"},         {"about", "version"},
    {"copyright", "version"}, {"readborders", "readborders"}, {"pref", "userpreferences"},
};

}  // namespace

void addbuiltinentries(MenuTable& table, const FindCommand& findcommand) {
  for (const BuiltinEntry& builtin : kBuiltinEntries) {
    MenuEntry entry;
    entry.key = builtin.key;
    entry.handler = findcommand ? findcommand(builtin.command) : nullptr;
    // A command table without the command leaves the key out (add refuses it)
    // instead of ending the entries in use there.
    table.add(std::move(entry));
  }
}

}  // namespace board::menu
