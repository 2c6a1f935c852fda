// Six: caller and pot each put the bet into a kitty; a six gives the caller
// the kitty, a one gives it to the pot, anything else lets it grow.
#include <algorithm>

#include "board/casino/casinocommands.h"
#include "board/casino/dice.h"
#include "board/casino/firstbet.h"
#include "board/casino/wallet.h"
#include "board/system/context.h"

namespace board::casino {

namespace {

constexpr int kTitleItem = 80;
constexpr int kBetPromptItem = 81;
constexpr int kBetLoweredItem = 83;
constexpr int kKittySharedItem = 84;
constexpr int kPotTooSmallItem = 35;
constexpr int kAboveLimitItem = 11;
constexpr int kStakesItem = 85;
constexpr int kRollingItem = 86;
constexpr int kOneItem = 87;
constexpr int kKittyToPotItem = 88;
constexpr int kSixItem = 89;
constexpr int kKittyToCallerItem = 90;
constexpr int kKittyStaysItem = 91;

}  // namespace

void sixcommand(Context& ctx, const CommandCall& call) {
  ctx.system.savebbsinfo();
  ctx.term.printtext(kTitleItem);
  std::int64_t bet = firstbet(ctx, call.first, kBetPromptItem);
  if (bet == 0) return;
  std::int32_t& pot = gamepot(ctx, kSix);
  std::int64_t kitty = 0;  // held by neither side until a one or a six
  for (;;) {
    // Credits that no longer cover the bet end the game as quitting does:
    // the kitty goes to the pot.
    if (!affordable(ctx, bet)) break;
    const std::int64_t limit = betlimit(pot);
    if (bet > limit) {
      if (kitty == 0) {
        ctx.term.printtext(kAboveLimitItem, {static_cast<long long>(limit)});
        break;
      }
      bet = limit;
      ctx.term.printtext(kBetLoweredItem, {static_cast<long long>(bet)});
    }
    if (3 * bet >= pot) {
      ctx.term.printtext(kitty > 0 ? kKittySharedItem : kPotTooSmallItem);
      addclamped(ctx.user.record.credits, kitty / 2);
      addclamped(pot, kitty - kitty / 2);
      kitty = 0;
      break;
    }
    addclamped(ctx.user.record.credits, -bet);
    addclamped(pot, -bet);
    kitty += 2 * bet;
    ctx.term.printtext(kStakesItem, {static_cast<long long>(bet), static_cast<long long>(bet),
                                     static_cast<long long>(kitty), ctx.user.record.credits});
    ctx.term.printtext(kRollingItem);
    ctx.clock.sleep(500);
    const int roll = rolldie(ctx);
    if (roll == 1) {
      ctx.term.printtext(kOneItem);
      addclamped(pot, kitty);
      kitty = 0;
      ctx.term.printtext(kKittyToPotItem);
    } else if (roll == 6) {
      ctx.term.printtext(kSixItem, {static_cast<long long>(kitty)});
      addclamped(ctx.user.record.credits, kitty);
      kitty = 0;
      ctx.term.printtext(kKittyToCallerItem);
    } else {
      ctx.term.printtext(kKittyStaysItem);
    }
    if (ctx.term.askyesno() != line::Answer::Yes) break;
  }
  addclamped(pot, kitty);
  settle(ctx);
}

}  // namespace board::casino
