#include "board/lineeditor/editorcaller.h"

#include "board/system/context.h"

namespace board::mail {

CallerNames callernames(const Context& ctx) {
  CallerNames names;
  names.name = ctx.user.name;
  names.usernumber = ctx.user.usernumber;
  return names;
}

// The full-screen editor draws with ANSI sequences: a caller without ANSI keeps the line editor.
bool fullscreenflag(const Context& ctx) {
  return (ctx.user.record.flags & kFlagFullScreenEditor) != 0 &&
         (ctx.user.record.flags & kFlagAnsi) != 0;
}

}  // namespace board::mail
