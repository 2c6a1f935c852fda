// The sysop's shell and the sysop's DOS commands.
#pragma once

#include <string>

#include "board/menu/menucommand.h"

namespace board {

// The sysop's interactive shell: COMSPEC when it is set, else the sysop's
// login shell ($SHELL), else /bin/sh.
std::string sysopshellprogram();

void sysopshellcommand(Context& ctx, const menu::CommandCall& call);
void sysopcalldoscommand(Context& ctx, const menu::CommandCall& call);

}  // namespace board
