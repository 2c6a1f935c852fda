// The auto-message: one text that every caller sees for the next thirty calls
// after it was posted.
#include "board/lineeditor/editor.h"
#include "board/messages/smallboards.h"
#include "board/system/context.h"

namespace board {

void postautomessagecommand(Context& ctx, const CommandCall&) {
  const std::string path = ctx.config.sysdir + "\\auto-msg.txt";
  if (mail::editmessage(ctx, path, mail::HeaderType::Public) == 0) return;
  ctx.system.updatesysinfo([](SysInfo& info) { info.automsgcallnumber = info.callnumber; });
}

}  // namespace board
