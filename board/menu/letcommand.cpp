// let: sets a built-in variable as its table allows, or a variable of the
// menu files' own.
#include "board/menu/builtinvariables.h"
#include "board/menu/statements.h"
#include "board/system/context.h"

namespace board::menu {

void letcommand(Context& ctx, const CommandCall& call) {
  // Joined because the "=" may stand in either parameter: "x" and "= 5" become "x= 5", which gives
  // the value "5".
  const std::string joined = std::string(call.first) + std::string(call.second);
  const std::size_t equals = joined.find('=');
  if (equals == std::string::npos) {
    ctx.term.printboth("Syntax error: let statement\n");
    ctx.term.printboth("Usage: let <variable> = <value>\n\n");
    return;
  }
  std::string_view value = std::string_view(joined).substr(equals + 1);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);

  // Without a "=" in the first parameter, find returns npos and the whole parameter is the name.
  std::string_view name = call.first.substr(0, call.first.find('='));
  const std::size_t open = call.first.find('%');
  const std::size_t close = open == std::string_view::npos ? open : call.first.find('%', open + 1);
  if (close != std::string_view::npos) {
    ctx.term.printboth("Error: \"let\", don't put %%'s around the variable you're setting.\n");
    // The message does not stop the command: it goes on with the name between the signs, so %x%
    // sets x. A single % is left in the name.
    name = call.first.substr(open + 1, close - open - 1);
  }

  // Built-in names are tried first, so a menu file cannot hide one behind a variable of its own. A
  // null write marks a read-only one.
  if (const BuiltinVariable* builtin = findbuiltin(name)) {
    if (builtin->write == nullptr) {
      ctx.term.printboth("Error: \"let\", %%%s%% cannot be changed.\n\n", {name});
      return;
    }
    builtin->write(ctx, value);
    return;
  }
  if (!ctx.menu.letvariables.set(name, value))
    ctx.term.printboth("Error: \"let\", variable space full.\n\n");
}

}  // namespace board::menu
