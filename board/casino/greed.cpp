// Greed: the winnings grow every half second until the caller presses a key,
// and after the fifth step any step may take them all.
#include "board/casino/casinocommands.h"
#include "board/casino/wallet.h"
#include "board/system/context.h"

namespace board::casino {

namespace {

constexpr int kTitleItem = 41;
constexpr int kPotTooLowItem = 42;
constexpr int kPotLowWarningItem = 43;
constexpr int kPlayItem = 44;
constexpr int kStartItem = 45;
constexpr int kGreedItem = 46;
constexpr int kWinningsItem = 47;
constexpr int kPotEmptyingItem = 48;
constexpr int kCollectedItem = 49;
constexpr std::int32_t kLowestPot = 1500;
constexpr std::int32_t kWarningPot = 3000;
constexpr std::int64_t kEntryFee = 500;
// Steps 0 to 4 cannot lose; from step 5 on each step has one chance in 40.
constexpr int kSafeSteps = 5;

}  // namespace

// The winnings are only a running number until the end: the pot gets the entry fee at the start
// and pays out once, after the loop.
void greedcommand(Context& ctx, const CommandCall&) {
  ctx.system.savebbsinfo();
  ctx.term.printtext(kTitleItem);
  const std::int32_t pot = gamepot(ctx, kGreed);
  if (pot < kLowestPot) {
    ctx.term.printtext(kPotTooLowItem);
    return;
  }
  if (pot < kWarningPot) ctx.term.printtext(kPotLowWarningItem, {pot});
  ctx.term.printtext(kPlayItem);
  if (ctx.term.askyesno() != line::Answer::Yes) return;
  if (!affordable(ctx, kEntryFee)) return;
  paypot(ctx, kGreed, kEntryFee);
  ctx.term.printtext(kStartItem);
  ctx.term.getkey();
  std::int64_t winnings = 0;
  for (int step = 0;; ++step) {
    ctx.clock.sleep(500);
    ctx.term.printboth("\n");
    if (ctx.term.callended()) return;  // leaving mid-game collects nothing, as it always did
    // The waiting key is read here so that it does not answer the next prompt. As this comes
    // before the random loss, a key pressed in time always collects.
    if (ctx.term.checkkey()) {
      ctx.term.getkey();
      break;
    }
    if (step >= kSafeSteps && ctx.random.next() % 40 == 7) {
      ctx.term.printtext(kGreedItem);
      settle(ctx);
      return;
    }
    // The remainder is 0 to 79 and the division rounds down, so a step adds 0 to 75.
    winnings += (ctx.random.next() % 80) * 95 / 100;
    ctx.term.printtext(kWinningsItem, {static_cast<long long>(winnings)});
    // With 2000 in the pot the game stops once the winnings pass 1800. A step adds at most 75, so
    // the 200 held back keep the payout within the pot.
    if (winnings + 200 > gamepot(ctx, kGreed)) {
      ctx.term.printtext(kPotEmptyingItem);
      break;
    }
  }
  ctx.term.printboth("\n");
  ctx.term.printtext(kCollectedItem, {static_cast<long long>(winnings)});
  paycaller(ctx, kGreed, winnings);
  settle(ctx);
}

}  // namespace board::casino
