/*
 * Binds a UserStore to the live context: the callbacks capture it by reference and read the next
 * user number and call number when invoked, so the Context must outlive the store.
 */
#include "board/callerstore.h"

#include "board/context.h"

namespace board {

void rereadsysinfo(Context& ctx) {
  if (std::FILE* f = ctx.system.readSysInfo(FileMode::ReadOnly)) ctx.files.trackedclose(f);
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
