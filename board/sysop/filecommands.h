// The sysop's files: the log, any text file to read or edit, and the news
// and auto-message screens shown to callers who have not seen them.
#pragma once

#include "board/menu/menucommand.h"

namespace board {

void sysopreadlogcommand(Context& ctx, const menu::CommandCall& call);
void sysopdellogcommand(Context& ctx, const menu::CommandCall& call);
void sysopreadfilecommand(Context& ctx, const menu::CommandCall& call);
void sysopeditfilecommand(Context& ctx, const menu::CommandCall& call);
void editfilecommand(Context& ctx, const menu::CommandCall& call);
void checkboardnewscommand(Context& ctx, const menu::CommandCall& call);
void checkautomessagecommand(Context& ctx, const menu::CommandCall& call);

}  // namespace board
