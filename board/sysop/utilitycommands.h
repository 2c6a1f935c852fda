// Small sysop and caller utilities: the version banner, the editor choice,
// the room's operator and the terminal emulation.
#pragma once

#include "board/menu/menucommand.h"

namespace board {

void versioncommand(Context& ctx, const menu::CommandCall& call);
void editortogglecommand(Context& ctx, const menu::CommandCall& call);
void sysopsetsubopcommand(Context& ctx, const menu::CommandCall& call);
// Kept for menus that name it; the terminal emulation is chosen elsewhere.
void setemulationcommand(Context& ctx, const menu::CommandCall& call);

}  // namespace board
