#include "board/system/callwiring.h"

#include <string>

#include "board/doors/runexternal.h"
#include "board/menu/activity.h"
#include "board/system/context.h"

namespace board {
namespace {

// Each node re-reads the stored day under the exclusive open before it takes
// the event, so on a board of several nodes it runs once a day.
bool takemidnightday(Context& ctx, int today) {
  if (ctx.system.sysinfo.midnighteventday == today) return false;
  bool taken = false;
  ctx.system.updatesysinfo([&](SysInfo& info) {
    if (info.midnighteventday == today) return;
    info.midnighteventday = static_cast<std::int16_t>(today);
    taken = true;
  });
  return taken;
}

CommandParts wholeline(std::string_view command) {
  return CommandParts{.first = command, .second = {}, .third = {}, .count = 1};
}

}  // namespace

void wirecall(Context& ctx) {
  CallHooks& call = ctx.call.hooks;
  call.takemidnightday = [&ctx](int today) { return takemidnightday(ctx, today); };
  call.rundoor = [&ctx](std::string_view command) { runexternal(ctx, "swap", wholeline(command)); };
  call.runcommand = [&ctx](std::string_view command) { calldos(ctx, wholeline(command)); };

  mail::EditorSeams& editor = ctx.editor.seams;
  editor.location = [&ctx] { return mail::Location{ctx.menu.activity, ctx.menu.activitypriority}; };
  editor.setlocation = [&ctx](std::string_view text, int priority) {
    menu::setactivity(ctx, text, priority);
  };
}

}  // namespace board
