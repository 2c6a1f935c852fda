// A user's mailbox: the letters "<user>M<k>.eml" in the mail directory, k = 1,
// 2, 3 ... without gaps. Counting, finding the next free number, deleting with
// renumbering and clearing.
#pragma once

#include <string>
#include <string_view>

#include "board/system/config.h"
#include "board/systemfiles/recordnumbers.h"

namespace board {
struct Context;
}

namespace board::mail {

// A mailbox already holding this many letters takes no more (feedback aside).
inline constexpr int kMailboxLimit = 99;

// The caller's own mailbox.
UserNumber ownmailbox(const Context& ctx);

std::string letterpath(const Config& config, UserNumber user, int k);
bool letterexists(const Config& config, UserNumber user, int k);

// The first letter number of the user's mailbox that has no letter yet.
int firstfreeletter(const Config& config, UserNumber user);

// The caller's letters, counted from where the last count stopped. Account 1
// made in this run finds the sysop's tips letter in its empty mailbox.
int countletters(Context& ctx);

// Deletes letter k of the caller and moves the later ones down by one, keeping
// the first-unread number on the same letter.
void deleteletter(Context& ctx, int k);

// Deletes letters 1, 2, 3 ... of the user until one is missing (a reused account).
void clearmailbox(const Config& config, UserNumber user);

// Moves a written temporary file in as the user's first free letter: when
// another node takes that number first, the next one. Returns the letter
// number, or 0 when it could not be moved (the temporary file stays).
int placeletter(const Config& config, UserNumber user, std::string_view temporary);

// Copies a letter file to a new letter that must not exist yet; false when it could not.
bool copyletter(Context& ctx, std::string_view from, std::string_view to);
// Copies a letter file in as the user's first free letter; its number, or 0.
int copytomailbox(Context& ctx, std::string_view from, UserNumber user);

}  // namespace board::mail
