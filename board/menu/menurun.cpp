/*
 * Ties the loader to one call's Context: each entry point builds a [do] interpreter and a loader
 * context on its own stack, and the loader changes the call's state through references.
 * runmenufile also counts the loads running inside one another, so that gotos without end stop at
 * a limit.
 */
#include "board/menu/menurun.h"

#include "board/menu/commandtable.h"
#include "board/menu/doblockinterpreter.h"
#include "board/menu/menuloader.h"
#include "board/system/context.h"

namespace board::menu {
namespace {

// The result refers to ctx and runner, so both must outlive it.
MenuLoaderContext loadercontext(Context& ctx, DoBlockRunner& runner) {
  return MenuLoaderContext{
      .table = ctx.menu.table,
      .preload = ctx.config.preload,
      .exitmenu = ctx.menu.exitmenu,
      .doblock = runner,
      .menudir = ctx.config.menudir,
      .findcommand = findcommand,
      .printlocal = [&ctx](std::string_view text) { ctx.term.printlocal("%s", {text}); },
  };
}

}  // namespace

LoadResult runmenufile(Context& ctx, std::string_view name, MenuMode mode,
                       const std::optional<std::string>& label) {
  MenuState& menu = ctx.menu;
  if (menu.menudepth >= kMenuNestingLimit) {
    ctx.term.printlocal("Menus nested too deeply at %s: a [do] block loops without end?\n\n",
                        {name});
    // The flag stays set while the refused load's callers unwind, and the outermost one acts on
    // it.
    menu.nestingexceeded = true;
    return LoadResult::RanOff;
  }
  DoBlockInterpreter interpreter(ctx);
  MenuLoaderContext context = loadercontext(ctx, interpreter);
  ++menu.menudepth;
  LoadResult result = runmenu(context, name, mode, label);
  --menu.menudepth;
  // Once the loads have unwound, the caller lands in the first menu as after
  // a [do] block that went wrong; a first menu that loops too is left so.
  if (menu.menudepth == 0 && menu.nestingexceeded) {
    menu.nestingexceeded = false;
    menu.currentmenu = ctx.config.firstmenu;
    menu.prefix = "MNU Error";
    // Counted like other loads, so that a load nested in the first menu does not come back to
    // depth 0 and start this recovery again.
    ++menu.menudepth;
    result = runmenu(context, menu.currentmenu, MenuMode::Ordinary);
    --menu.menudepth;
    // A refusal within the first menu sets the flag again; left set, it would send the next load,
    // even a good one, to the first menu.
    menu.nestingexceeded = false;
  }
  return result;
}

void loadcallmenus(Context& ctx) {
  DoBlockInterpreter interpreter(ctx);
  MenuLoaderContext context = loadercontext(ctx, interpreter);
  loadcallmenus(context, ctx.config.globalmenu);
}

}  // namespace board::menu
