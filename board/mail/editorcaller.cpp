/*
 * Gives the caller's name and user number, and tests the record's flag for the full-screen editor.
 */
#include "board/mail/editorcaller.h"

namespace board::mail {

CallerNames callernames(const Context& ctx) {
  CallerNames names;
  names.name = ctx.user.name;
  names.usernumber = ctx.user.usernumber;
  return names;
}

bool fullscreenflag(const Context& ctx) {
  return (ctx.user.record.flags & kFlagFullScreenEditor) != 0;
}

}  // namespace board::mail
