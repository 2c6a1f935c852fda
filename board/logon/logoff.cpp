/*
 * Ends a call either at once, through fastlogoff and hangupcall, or after a question and the
 * goodbye screen, which the caller can abort to stay on. logoff stores the newscan marks before it
 * shows that screen, while logoffkeep leaves them as they were.
 */
#include "board/logon/logoff.h"

#include <cstdlib>

#include "board/menu/varexpand.h"
#include "board/system/context.h"

namespace board {

constexpr int kLogoffConfirmItem = 222;
constexpr int kLogoffKeepNewItem = 223;  // leave the call's messages new
void storenewscanmarks(Context& ctx) {
  // The message list's top number becomes the mark the next newscan starts from.
  const std::int16_t top = ctx.reading.newscantop;
  ctx.user.record.newscanmark = top;
  // A second mark of 0 counts as not set and takes the top number instead.
  ctx.user.record.newscanmark2 = ctx.reading.newscanmark2 != 0 ? ctx.reading.newscanmark2 : top;
}

int goodbye(Context& ctx) {
  if (ctx.term.callended()) return 0;
  if (ctx.user.line.ansi) {
    const line::ViewResult r = ctx.term.viewfile(ctx.config.textdir + "\\logoff.ans", "");
    // An ANSI screen cut off midway can leave its colours on; this sequence resets them.
    if (r == line::ViewResult::Skip || r == line::ViewResult::Abort) ctx.term.printdata("\033[0m");
    if (ctx.term.callended()) return 0;
    if (r == line::ViewResult::Abort) return 2;
    // logoff.txt is reached only when logoff.ans is not found or the caller has no ANSI; a skipped
    // ANSI screen still ends the call here.
    if (r != line::ViewResult::NotFound) {
      ctx.term.endcall(line::CallEnd::LoggedOff);
      return 0;
    }
  }
  const line::ViewResult r = ctx.term.viewfile(ctx.config.textdir + "\\logoff.txt", "");
  if (ctx.term.callended()) return 0;
  if (r == line::ViewResult::Abort) return 2;
  ctx.term.endcall(line::CallEnd::LoggedOff);
  return 0;
}

void hangupcall(Context& ctx) {
  ctx.term.endcall(line::CallEnd::HungUp);
}

void logoff(Context& ctx) {
  ctx.term.printtext(kLogoffConfirmItem);
  // Only No keeps the caller on; any other answer goes ahead.
  if (ctx.term.askyesno() == line::Answer::No) return;
  storenewscanmarks(ctx);
  goodbye(ctx);
}

void logoffkeep(Context& ctx) {
  ctx.term.printtext(kLogoffKeepNewItem);
  if (ctx.term.askyesno() == line::Answer::No) return;
  goodbye(ctx);
}

void fastlogoff(Context& ctx) {
  ctx.term.endcall(line::CallEnd::LoggedOff);
}

void hangupaftertransfer(Context& ctx) {
  if (menu::expandvariables(ctx, "%hangupnext%", 16) == "ON") hangupcall(ctx);
}

}  // namespace board
