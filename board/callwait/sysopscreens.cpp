/*
 * Paints a help text over part of the local screen and later takes it away, and prints the
 * caller's account from memory. The help is written straight into console cells, so the rows
 * beneath and the cursor positions have to be saved before painting and put back after the key;
 * the details are plain local output and stay where they were printed.
 */
#include "board/callwait/sysopscreens.h"

#include <cstdio>

#include "board/system/context.h"
#include "line/format.h"

namespace board {
namespace {

constexpr int kLineMax = 80;

// One line of a text file without its line end, at most kLineMax characters
// (the rest of a longer line is dropped); false at the end of the file.
bool readline(std::FILE* file, std::string& out) {
  out.clear();
  int ch = std::fgetc(file);
  // An end of file counts only before the first character: an empty line gives true with an empty
  // text, and a last line without a line end is still returned.
  if (ch == EOF) return false;
  for (; ch != EOF && ch != '\n'; ch = std::fgetc(file)) {
    if (ch == 0x1A) return !out.empty();
    if (ch != '\r' && out.size() < kLineMax) out += static_cast<char>(ch);
  }
  return true;
}

}  // namespace

void showsysophelp(Context& ctx) {
  line::TrackedStream file = ctx.files.trackedopen(ctx.config.textdir + "\\f1help.txt", "r");
  if (!file) return;
  // Text still waiting is put on the screen first, or the saved rows would lack it.
  ctx.term.flushlocal();
  const line::Window window = ctx.screen.congetwindow();
  const int first = window.top + 2;
  const int cursorrow = ctx.console->cursorrow(), cursorcol = ctx.console->cursorcol();
  const line::WindowCursor inwindow = ctx.screen.conwhere();
  line::SavedRect saved;
  if (first < window.bottom)
    saved = ctx.screen.consave(line::boxof(
        {.left = window.left, .top = first, .right = window.right, .bottom = window.bottom}));
  // The background goes in the high four bits and the foreground in the low: 1 and 7 give 0x17.
  const std::uint8_t attr =
      static_cast<std::uint8_t>(ctx.screen.background() << 4 | ctx.screen.foreground());
  std::string text;
  for (int row = first; row < window.bottom && readline(file, text); ++row)
    for (int col = window.left; col < window.right; ++col) {
      // Blanks fill the row past the end of the text, so the old screen does not show through.
      const int at = col - window.left;
      const auto ch = at < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[at])
                                                         : std::uint8_t{' '};
      ctx.console->setcell(row, col, {ch, attr});
    }
  file.close();
  ctx.console->present(true);
  // An extended key's scan code belongs to the same key press.
  if (ctx.term.waitlocalkey() == 0) ctx.term.localgetkey();
  // In a window too low for the help nothing was saved, so there is nothing to put back.
  if (!saved.cells.empty()) ctx.screen.conrestore(std::move(saved));
  ctx.screen.congoto(inwindow);
  ctx.console->setcursor(cursorrow, cursorcol);
  ctx.console->present(true);
}

void showcallerdetails(Context& ctx) {
  if (!ctx.user.loaded) {
    ctx.term.printlocal("No user logged on\n\n");
    return;
  }
  const UserRecord& u = ctx.user.record;
  ctx.term.printlocal("\nUser #%d  %s\n", {ctx.user.usernumber.value(), ctx.user.name});
  ctx.term.printlocal("Level %d  Credits %ld  Calls %ld  Posts %d\n",
                      {ctx.user.line.accesslevel, u.credits, u.calls, u.posts});
  ctx.term.printlocal("Last call: %s\n", {u.lastcalldate});
  // A label and the caller's answer to it share the same index.
  for (int i = 0; i < kInfoFields; ++i)
    ctx.term.printlocal("%s: %s\n", {ctx.config.userinfo[i], u.userinfo[i]});
  ctx.term.printlocal("\n");
}

}  // namespace board
