// The menu commands of the credit economy and the casino, as the command
// table names them.
#pragma once

#include "board/casino/casinogames.h"
#include "board/menu/menucommand.h"

namespace board {
struct Context;
}  // namespace board

namespace board::casino {

using menu::CommandCall;

// Spending and earning credits.
void buylevelcommand(Context& ctx, const CommandCall& call);
void buytimecommand(Context& ctx, const CommandCall& call);
void selltimecommand(Context& ctx, const CommandCall& call);
void borderauthorscommand(Context& ctx, const CommandCall& call);

// Game ownership.
void buycasinogamecommand(Context& ctx, const CommandCall& call);
void setsellingpricecommand(Context& ctx, const CommandCall& call);
void collectpot(Context& ctx, int game);
void changeowner(Context& ctx, int game);
template <int G>
void collectpotcommand(Context& ctx, const CommandCall&) {
  collectpot(ctx, G);
}
template <int G>
void changeownercommand(Context& ctx, const CommandCall&) {
  changeowner(ctx, G);
}
// Commands the table keeps that do nothing.
void nothingcommand(Context& ctx, const CommandCall& call);

// The games.
void slotcommand(Context& ctx, const CommandCall& call);
void doubleornothingcommand(Context& ctx, const CommandCall& call);
void greedcommand(Context& ctx, const CommandCall& call);
void crapscommand(Context& ctx, const CommandCall& call);
void roulettecommand(Context& ctx, const CommandCall& call);
void sixcommand(Context& ctx, const CommandCall& call);
void bignumcommand(Context& ctx, const CommandCall& call);
// The games that are not open: they say so.
void closedgamecommand(Context& ctx, const CommandCall& call);

}  // namespace board::casino
