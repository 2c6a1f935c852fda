#include "board/logon/logoff.h"

#include <cstdlib>

#include "board/context.h"
#include "board/lifecycle.h"
#include "board/menu/varexpand.h"

namespace board {

void storenewscanmarks(Context& ctx) {
  // The message list's top number becomes the mark the next newscan starts from.
  const std::int16_t top = ctx.run.newscantop;
  ctx.user.record.newscanmark = top;
  ctx.user.record.newscanmark2 = ctx.run.newscanmark2 != 0 ? ctx.run.newscanmark2 : top;
}

int goodbye(Context& ctx) {
  if (ctx.term.logoffstate == 2) restartprogram(ctx);
  if (ctx.user.line.ansi) {
    const line::ViewResult r = ctx.term.viewfile(ctx.config.textdir + "\\logoff.ans", "");
    if (r == line::ViewResult::Skip || r == line::ViewResult::Abort) ctx.term.printdata("\033[0m");
    if (r == line::ViewResult::Abort) return 2;
    if (r != line::ViewResult::NotFound) restartprogram(ctx);
  }
  if (ctx.term.viewfile(ctx.config.textdir + "\\logoff.txt", "") == line::ViewResult::Abort)
    return 2;
  restartprogram(ctx);
}

void hangupcall(Context& ctx) {
  ctx.term.logoffstate = 2;
  goodbye(ctx);
  restartprogram(ctx);
}

void logoff(Context& ctx) {
  ctx.term.printtext(222);
  if (ctx.term.askyesno() == 0) return;
  storenewscanmarks(ctx);
  goodbye(ctx);
}

void logoffkeep(Context& ctx) {
  ctx.term.printtext(223);
  if (ctx.term.askyesno() == 0) return;
  goodbye(ctx);
}

void fastlogoff(Context& ctx) {
  restartprogram(ctx);
}

void hangupaftertransfer(Context& ctx) {
  if (menu::expandvariables(ctx, "%hangupnext%", 16) == "ON") hangupcall(ctx);
}

}  // namespace board
