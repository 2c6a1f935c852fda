// The commands that change menu: the goto family, setnextmenu, nested menus,
// and location, which names what the caller is doing there.
#pragma once

#include <string_view>

#include "board/menu/menucommand.h"

namespace board::menu {

void gotocommand(Context& ctx, const CommandCall& call);
void gotohcommand(Context& ctx, const CommandCall& call);
void gotomsgcommand(Context& ctx, const CommandCall& call);
void gotoprevcommand(Context& ctx, const CommandCall& call);
void gototranscommand(Context& ctx, const CommandCall& call);
void gotoifaccesscommand(Context& ctx, const CommandCall& call);
void gotoifnotaccesscommand(Context& ctx, const CommandCall& call);
void setnextmenucommand(Context& ctx, const CommandCall& call);
void returnfromspecialcommand(Context& ctx, const CommandCall& call);
void locationcommand(Context& ctx, const CommandCall& call);

// goto with a target and the texts for goto parameters 1 and 2.
void gotomenu(Context& ctx, std::string_view target, std::string_view second = {},
              std::string_view third = {});

// Runs the menu cycle on a menu until returnfromspecial is executed.
void nestedmenu(Context& ctx, std::string_view file);

}  // namespace board::menu
