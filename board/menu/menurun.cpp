#include "board/menu/menurun.h"

#include "board/context.h"
#include "board/menu/commandtable.h"
#include "board/menu/doblockinterpreter.h"
#include "board/menu/menuloader.h"

namespace board::menu {
namespace {

MenuLoaderContext loadercontext(Context& ctx, DoBlockRunner& runner) {
  return MenuLoaderContext{
      .table = ctx.menu.table,
      .preload = ctx.config.preload,
      .fExitMenu = ctx.menu.fExitMenu,
      .doblock = runner,
      .menudir = ctx.config.menudir,
      .findcommand = findcommand,
      .printlocal = [&ctx](std::string_view text) { ctx.term.printlocal("%s", {text}); },
  };
}

}  // namespace

LoadResult runmenufile(Context& ctx, std::string_view name, MenuMode mode,
                       const std::optional<std::string>& label) {
  DoBlockInterpreter interpreter(ctx);
  MenuLoaderContext context = loadercontext(ctx, interpreter);
  return runmenu(context, name, mode, label);
}

void loadcallmenus(Context& ctx) {
  DoBlockInterpreter interpreter(ctx);
  MenuLoaderContext context = loadercontext(ctx, interpreter);
  loadcallmenus(context, ctx.config.globalmenu);
}

}  // namespace board::menu
