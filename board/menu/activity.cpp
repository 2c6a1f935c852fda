#include "board/menu/activity.h"

#include "board/logon/lockfile.h"
#include "board/system/context.h"

namespace board::menu {

void setactivity(Context& ctx, std::string_view text, int priority) {
  MenuState& menu = ctx.menu;
  if (menu.activity == text) return;
  if (menu.activitypriority >= kActivityLocation && priority <= kActivityRefresh) return;
  menu.activity = std::string(text);
  menu.activitypriority = priority;
  // Other nodes read it from the caller's lock file.
  writelocation(ctx, menu.activity);
}

}  // namespace board::menu
