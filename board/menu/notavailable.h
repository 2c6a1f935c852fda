// The one handler of every command whose subsystem is not kept yet.
#pragma once

#include "board/menu/menucommand.h"

namespace board::menu {

// Says so on both screens and returns to the menu cycle.
void notavailable(Context& ctx, const CommandCall& call);

}  // namespace board::menu
