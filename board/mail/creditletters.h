// Letters that carry credits: checks, which pay their reader, and letter
// bombs, which log their reader off unless a bought kit defuses them.
#pragma once

#include <cstdint>
#include <string_view>

#include "board/menu/menucommand.h"

namespace board::mail {

inline constexpr std::int64_t kLetterBombKitPrice = 25000;
inline constexpr std::int64_t kLetterBombPrice = 5000;

// sendcheck [name words]: a letter with a check of the caller's credits.
void sendcheckcommand(Context& ctx, const menu::CommandCall& call);
// buyletterbombkit: the kit that defuses the bombs its owner reads.
void buyletterbombkitcommand(Context& ctx, const menu::CommandCall& call);
// sendletterbomb [name words]: a paid bomb letter.
void sendletterbombcommand(Context& ctx, const menu::CommandCall& call);

// Writes a bomb letter to the user name finds (asked for when none); a
// forwarded bomb costs nothing and asks nothing first.
void sendletterbomb(Context& ctx, std::string_view name, bool forwarding);

// Reads letter k of the caller, a bomb, and deletes it; then the bomb goes
// off, or the reader's kit defuses it and may send it on.
void readletterbomb(Context& ctx, int k);

}  // namespace board::mail
