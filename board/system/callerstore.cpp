/*
 * Builds the UserStore through which the user routines reach the running board; its callbacks
 * capture ctx by reference, so ctx must outlive them.
 */
#include "board/system/callerstore.h"

#include "board/system/context.h"

namespace board {

void rereadsysinfo(Context& ctx) {
  // Only the refreshed counters in ctx.system are wanted, so the stream is closed at once.
  if (line::TrackedStream f = ctx.system.readsysinfo(FileMode::ReadOnly)) f.close();
}

UserStore callerstore(Context& ctx) {
  return UserStore{
      ctx.files,
      ctx.config.sysdir,
      [&ctx] { return static_cast<int>(ctx.system.sysinfo.nextuser); },
      [&ctx] { rereadsysinfo(ctx); },
      [&ctx] { return ctx.system.sysinfo.callnumber; },
      ctx.user.usernumber,
      ctx.user.record,
  };
}

}  // namespace board
