// The e-mail menu commands and the send operation other parts of the board
// share (checks, letter bombs, imported replies).
#pragma once

#include <string_view>

#include "board/menu/menucommand.h"

namespace board::mail {

using menu::CommandCall;

// checkmail and readmail: the caller's letters one by one.
void checkmailcommand(Context& ctx, const CommandCall& call);
// sendmail [name words]: a letter to a user found by name or number.
void sendmailcommand(Context& ctx, const CommandCall& call);
// feedback: a letter to the sysop, copied where the board says.
void feedbackcommand(Context& ctx, const CommandCall& call);

// Asks for the recipient when name finds nobody, then writes the letter.
void sendmail(Context& ctx, std::string_view name);
// A reply to user number u, after the disk check that every send from the menus makes.
void replymail(Context& ctx, int u);
// Writes a letter to user number u; true when one was saved.
bool sendmailto(Context& ctx, int u);

}  // namespace board::mail
