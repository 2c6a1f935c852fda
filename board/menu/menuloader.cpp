/*
 * Turns a menu file into table entries. loadmenu drops the old entries, reads the file, runs a
 * leading [do] block and then takes in the [menu] block that may follow; runmenu adds the goto
 * such a block left pending. loadcallmenus loads the global menu before the preload list, because
 * the global mode clears the whole table and would wipe out preloaded entries.
 */
#include "board/menu/menuloader.h"

#include "board/menu/builtinentries.h"
#include "board/menu/menublock.h"
#include "board/menu/menuname.h"
#include "board/menu/menuscan.h"
#include "board/menu/preloadlist.h"
#include "platform/asciitext.h"

namespace board::menu {
namespace {

void startglobaltable(MenuLoaderContext& context) {
  // The built-in entries are made permanent at once, since loadmenu calls dropcurrent right after
  // this and they must survive it.
  context.table.clear();
  addbuiltinentries(context.table, context.findcommand);
  context.table.makepermanent();
}

void refusepreloadeddoblock(const MenuLoaderContext& context, std::string_view name) {
  printlocalf(context, "Menu file %s has [do] block, cannot preload.  You can either\n", {name});
  printlocalf(context, "remove %s from the preload list in BBS.INI, or ignore this\n", {name});
  printlocalf(context, "error message (users don't see it).\n", {});
}

}  // namespace

LoadResult loadmenu(MenuLoaderContext& context, std::string_view name, MenuMode mode,
                    const std::optional<std::string>& label) {
  context.exitmenu = false;
  if (mode == MenuMode::Global) startglobaltable(context);
  context.table.dropcurrent();

  // A preloaded menu's entries are in the table for the whole call already.
  if (mode != MenuMode::Preload && preloadlisted(context.preload, name)) return LoadResult::Ready;

  // An unset readfile gives no text, just like a file that cannot be opened.
  const std::optional<std::string> text =
      context.readfile ? context.readfile(menufilepath(context.menudir, name)) : std::nullopt;
  if (!text) return LoadResult::Unusable;
  MenuFileReader in(*text);

  std::optional<std::string> header = findfirstheader(in);
  if (!header) {
    printlocalf(context, "No [do] or [menu] header found in '%s'\n", {name});
    return LoadResult::Unusable;
  }
  if (platform::equalnocase(*header, "do")) {
    if (mode == MenuMode::Preload) {
      refusepreloadeddoblock(context, name);
      return LoadResult::Unusable;
    }
    // The run gives either a result that ends this load or the name of the next header, which then
    // goes through the same check as a first header that is not "do".
    DoResult ran = context.doblock.run(in, name, label);
    if (const LoadResult* result = std::get_if<LoadResult>(&ran)) return *result;
    header = std::get<std::string>(std::move(ran));
  }
  if (!platform::equalnocase(*header, "menu")) {
    // An unknown header adds no entries but still gives Ready, while a file without any header
    // gives Unusable.
    printlocalf(context, "Unknown header '%s' in '%s'\n", {*header, name});
    return LoadResult::Ready;
  }
  readmenublock(context, in, name, mode);
  if (mode != MenuMode::Ordinary) context.table.makepermanent();
  return LoadResult::Ready;
}

LoadResult runmenu(MenuLoaderContext& context, std::string_view name, MenuMode mode,
                   const std::optional<std::string>& label) {
  const LoadResult result = loadmenu(context, name, mode, label);
  if (result != LoadResult::GotoPending) return result;
  // loadmenu has returned by now, so the text and reader of the menu being left are released
  // before the pending command runs.
  context.doblock.runpending();
  return LoadResult::Ready;
}

void loadcallmenus(MenuLoaderContext& context, std::string_view globalmenu) {
  // The message names the default file whatever the setting, as sysops know it.
  if (loadmenu(context, globalmenu, MenuMode::Global) != LoadResult::Ready)
    printlocalf(context, "Error reading menu file \"GLOBAL.MNU\"\n\n", {});
  for (const PreloadName& entry : preloadnames(context.preload)) {
    if (loadmenu(context, entry.name, MenuMode::Preload) == LoadResult::Ready) continue;
    printlocalf(context, "Error preloading menu file \"%s\"\n\n", {entry.name});
    // While the name stays listed, loadmenu takes its entries as present and returns Ready without
    // reading the file, so a failed name has to go.
    blankpreload(context.preload, entry);
  }
}

}  // namespace board::menu
