// The small shared boards beside the rooms: the borders, the polls, the phone
// list of other boards, the auto-message and the download directory listing.
#pragma once

#include "board/menu/menucommand.h"

namespace board {

using menu::CommandCall;

void readborderscommand(Context& ctx, const CommandCall& call);
void postbordercommand(Context& ctx, const CommandCall& call);
void postborderanoncommand(Context& ctx, const CommandCall& call);
void pollvotecommand(Context& ctx, const CommandCall& call);
void viewpollcommand(Context& ctx, const CommandCall& call);
void makepollcommand(Context& ctx, const CommandCall& call);
void phonelistcommand(Context& ctx, const CommandCall& call);
void readphonelistcommand(Context& ctx, const CommandCall& call);
void postautomessagecommand(Context& ctx, const CommandCall& call);
void listgfilesdircommand(Context& ctx, const CommandCall& call);

// Shows the ten borders, with their signatures when the switch is on.
void readborders(Context& ctx);

}  // namespace board
