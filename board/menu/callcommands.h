// Menu commands served by the terminal layer and the end of the call:
// viewfile, help and fastlogoff.
#pragma once

#include "board/menu/menucommand.h"

namespace board::menu {

void viewfilecommand(Context& ctx, const CommandCall& call);
void helpcommand(Context& ctx, const CommandCall& call);
void fastlogoffcommand(Context& ctx, const CommandCall& call);

}  // namespace board::menu
