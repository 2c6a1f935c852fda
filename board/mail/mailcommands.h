// The e-mail menu commands and the send operation other parts of the board
// share (checks, letter bombs, imported replies).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/lineeditor/editortext.h"
#include "board/menu/menucommand.h"
#include "board/systemfiles/recordnumbers.h"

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
void replymail(Context& ctx, UserNumber u);
// Writes a letter to user number u; true when one was saved.
bool sendmailto(Context& ctx, UserNumber u);

// The user the name finds, else the one the caller names when asked; 0 for none.
UserNumber chooserecipient(Context& ctx, std::string_view name);

struct LetterWrite {
  enum class Outcome { Aborted, Saved, Failed };
  Outcome outcome = Outcome::Aborted;
  int letter = 0;  // the letter number saved, 0 for none
};
// Edits a letter and saves it as the first free letter of user u. A letter
// that cannot be saved is said; an aborted edit is left to the caller to say.
LetterWrite writeletter(Context& ctx, UserNumber u, HeaderType type, std::int32_t checkamount = 0);
// Another node's caller u learns of a new letter at once.
void tellofnewmail(Context& ctx, UserNumber u);

}  // namespace board::mail
