#include "board/callwait/sysopchat.h"

#include "board/callwait/screenline.h"
#include "board/callwait/statusbar.h"
#include "board/system/context.h"
#include "line/dates.h"

namespace board {

int sysopchat(Context& ctx, int scan) {
  // The chat reads keys with getkey; F2 pressed again comes back here and ends it.
  if (ctx.call.chatting) {
    ctx.call.endchat = true;
    return scan;
  }
  auto items = [&ctx](int n) { return ctx.texts.itemtext(n); };
  ctx.call.chatting = true;
  ctx.call.endchat = false;
  const std::string kept = keepline(ctx);
  ctx.term.printboth("\n\n");
  ctx.term.printboth("%s\n\n", {ctx.config.sysoponline});
  ctx.call.chatrequested = false;
  statusbar(ctx);
  ctx.log.printtolog("chat begin %s\n", {line::shortdate(ctx.clock.local(), items)});

  // A function key pressed while an echo runs comes back as a plain pushed-back
  // key rather than as getkey's 0, so the flag is what ends the chat.
  for (;;) {
    const int key = ctx.term.getkey();
    if (key == 0 || ctx.call.endchat) break;
    if (key == '\r')
      ctx.term.printboth("\n");
    else
      ctx.term.printboth("%c", {static_cast<char>(key)});
  }
  ctx.term.droppushedbackkey();  // the key that ended the chat

  ctx.term.printboth("\n\n");
  if (!ctx.config.sysopoffline.empty()) ctx.term.printboth("%s\n\n", {ctx.config.sysopoffline});
  ctx.log.printtolog("chat end   %s\n", {line::shortdate(ctx.clock.local(), items)});
  showkeptline(ctx, kept);
  ctx.call.chatting = false;
  return 0;
}

}  // namespace board
