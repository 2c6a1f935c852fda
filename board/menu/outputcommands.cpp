// print, pause, cls and rem; and the custom prompt of setprompt and
// setpromptquote.
#include "board/menu/statements.h"
#include "board/system/context.h"
#include "line/joinwords.h"

namespace board::menu {
namespace {

std::string joinleading(const CommandCall& call) {
  return line::joinleading(call.first, call.second, call.third);
}

void setcustomprompt(Context& ctx, std::string_view prompt) {
  ctx.menu.customprompt = std::string(prompt.substr(0, kCustomPromptWidth));
}

}  // namespace

void printcommand(Context& ctx, const CommandCall&) {
  ctx.term.printdata(ctx.menu.allparameters);
  ctx.term.printboth("\n");
}

void pausecommand(Context& ctx, const CommandCall& call) {
  const std::string text = joinleading(call);
  if (!text.empty()) {
    ctx.term.printdata(text);
    ctx.term.printboth("\n");
  }
  ctx.term.getkey();
}

// The form feed clears a DOS console; VT100-style terminals keep the cursor
// where it was after ESC [2J (and take the form feed as a line feed), so the
// cursor is homed last.
void clscommand(Context& ctx, const CommandCall&) {
  ctx.term.printboth("\033[2J");
  ctx.term.putboth('\f');
  ctx.term.printboth("\033[H");
}

void remcommand(Context&, const CommandCall&) {}

void setpromptcommand(Context& ctx, const CommandCall& call) {
  setcustomprompt(ctx, joinleading(call) + ": ");
}

void setpromptquotecommand(Context& ctx, const CommandCall& call) {
  const std::string joined = joinleading(call);
  const std::size_t open = joined.find('"');
  const std::size_t close = open == std::string::npos ? open : joined.find('"', open + 1);
  if (close == std::string::npos)
    setcustomprompt(ctx, joined);
  else
    setcustomprompt(ctx, std::string_view(joined).substr(open + 1, close - open - 1));
}

}  // namespace board::menu
