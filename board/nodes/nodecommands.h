// The menu commands of several nodes on one board: who is on, notes to one
// caller or to all, and talk on numbered channels.
#pragma once

#include <string_view>

#include "board/menu/menucommand.h"

namespace board {

using menu::CommandCall;

void whocommand(Context& ctx, const CommandCall& call);
void touchcommand(Context& ctx, const CommandCall& call);
void broadcastcommand(Context& ctx, const CommandCall& call);
void talkcommand(Context& ctx, const CommandCall& call);

// Leaves a note for an online account: the text, or with the command word
// "mail" the new-mail notice. The shared routine of touch and of e-mail.
void touch(Context& ctx, std::string_view commandword, std::string_view account,
           std::string_view text);

}  // namespace board
