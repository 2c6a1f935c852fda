// The menu commands that start doors and other programs, and the door settings.
#pragma once

#include <string>
#include <string_view>

#include "board/menu/menucommand.h"

namespace board {

// setdoordir's rule: the parts joined with single spaces, trailing blanks and
// backslashes removed, then one backslash.
std::string doordirfrom(std::string_view first, std::string_view second, int count);

}  // namespace board

namespace board::menu {

void calldoorcommand(Context& ctx, const CommandCall& call);
void calldoorswapdiskcommand(Context& ctx, const CommandCall& call);
void calldoor2command(Context& ctx, const CommandCall& call);
void sysopeditxferareamnucommand(Context& ctx, const CommandCall& call);
void sysopeditdoormnucommand(Context& ctx, const CommandCall& call);
// Ours: a door that talks through its standard input and output (a terminal).
void calldoorstdiocommand(Context& ctx, const CommandCall& call);
void calldoornoswapcommand(Context& ctx, const CommandCall& call);
void calldoscommand(Context& ctx, const CommandCall& call);
void callexecommand(Context& ctx, const CommandCall& call);
void setdoordircommand(Context& ctx, const CommandCall& call);
void setdoornumcommand(Context& ctx, const CommandCall& call);

}  // namespace board::menu
