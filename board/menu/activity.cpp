#include "board/menu/activity.h"

#include "board/context.h"

namespace board::menu {

void setactivity(Context& ctx, std::string_view text, int priority) {
  MenuState& menu = ctx.menu;
  if (menu.activity == text) return;
  if (menu.activitypriority >= kActivityLocation && priority <= kActivityRefresh) return;
  menu.activity = std::string(text);
  menu.activitypriority = priority;
  // The presence file other nodes read belongs to the node layer; a board
  // without one keeps the text in memory only.
}

}  // namespace board::menu
