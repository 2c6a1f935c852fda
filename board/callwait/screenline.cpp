/*
 * Reads the half-typed line back from the screen cells; pending output is flushed first, or the
 * cells and cursor would lag behind what was printed.
 */
#include "board/callwait/screenline.h"

#include "board/system/context.h"

namespace board {

std::string keepline(Context& ctx) {
  ctx.term.flushlocal();
  const line::Window window = ctx.screen.congetwindow();
  const int row = ctx.console->cursorrow();
  // Bounded to 80 columns from the window's left edge.
  const int end = std::min(ctx.console->cursorcol(), window.left + 80);
  std::string kept;
  for (int col = window.left; col < end; ++col)
    kept += static_cast<char>(ctx.console->cell(row, col).ch);
  return kept;
}

void showkeptline(Context& ctx, const std::string& kept) {
  ctx.term.printboth("%s", {kept});
}

}  // namespace board
