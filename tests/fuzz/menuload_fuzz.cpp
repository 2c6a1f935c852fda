// Arbitrary bytes as a menu file, loaded as the global menu, as a preloaded
// menu and as an ordinary one, served from memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "board/menu/menuloader.h"
#include "platform/asciitext.h"

namespace {

using namespace board::menu;

const MenuCommand kCommands[] = {{"logoff"},  {"goto"},        {"display"},
                                 {"version"}, {"readborders"}, {"userpreferences"}};

const MenuCommand* findcommand(std::string_view name) {
  for (const MenuCommand& command : kCommands)
    if (platform::equalnocase(command.name, name)) return &command;
  return nullptr;
}

void checktable(const MenuTable& table) {
  if (table.inusecount() > MenuTable::kCapacity) std::abort();
  if (table.permanentcount() > table.inusecount()) std::abort();
  for (const MenuEntry& entry : table.inuse())
    if (entry.handler == nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  MenuTable table;
  std::string preload = " fuzz.mnu ";
  bool exitmenu = false;
  SkippingDoBlockRunner runner;
  std::size_t printed = 0;
  MenuLoaderContext context{
      .table = table,
      .preload = preload,
      .exitmenu = exitmenu,
      .doblock = runner,
      .menudir = "mnu",
      .findcommand = findcommand,
      .printlocal = [&printed](std::string_view text) { printed += text.size(); },
      .readfile = [&file](std::string_view) -> std::optional<std::string> { return file; },
  };

  loadcallmenus(context, "global.mnu");  // the bytes as global and as preloaded menu
  checktable(table);
  runmenu(context, "fuzz.mnu", MenuMode::Ordinary);  // preloaded or blanked by now
  checktable(table);
  runmenu(context, "other.mnu", MenuMode::Ordinary, std::string("label"));
  checktable(table);
  return 0;
}
