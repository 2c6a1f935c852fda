#include "board/callwait/sysopchat.h"

#include "board/callwait/screenline.h"
#include "board/callwait/statusbar.h"
#include "line/dates.h"

namespace board {

int sysopchat(Context& ctx, int scan) {
  // The chat reads keys with getkey; F2 pressed again comes back here and ends it.
  if (ctx.call.chatting) return scan;
  auto items = [&ctx](int n) { return ctx.texts.itemtext(n); };
  ctx.call.chatting = true;
  const std::string kept = keepline(ctx);
  ctx.term.printboth("\n\n");
  ctx.term.printboth("%s\n\n", {ctx.config.sysoponline});
  ctx.call.chatrequested = false;
  statusbar(ctx);
  ctx.log.printtolog("chat begin %s\n", {line::shortdate(ctx.clock.local(), items)});

  for (int key = ctx.term.getkey(); key != 0; key = ctx.term.getkey()) {
    if (key == '\r')
      ctx.term.printboth("\n");
    else
      ctx.term.printboth("%c", {static_cast<char>(key)});
  }
  if (ctx.term.logoffstate == 0) ctx.term.getkey();  // the key that ended the chat

  ctx.term.printboth("\n\n");
  if (!ctx.config.sysopoffline.empty()) ctx.term.printboth("%s\n\n", {ctx.config.sysopoffline});
  ctx.log.printtolog("chat end   %s\n", {line::shortdate(ctx.clock.local(), items)});
  showkeptline(ctx, kept);
  ctx.call.chatting = false;
  return 0;
}

}  // namespace board
