/*
 * Answers a command with one line that carries the command's name.
 */
#include "board/menu/notavailable.h"

#include "board/system/context.h"

namespace board::menu {

void notavailable(Context& ctx, const CommandCall& call) {
  ctx.term.printboth("Not available yet: %s\n", {call.name});
}

}  // namespace board::menu
