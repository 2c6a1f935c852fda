// Double or nothing: the stake doubles on every turn won, and a lost turn
// leaves it all in the pot.
#include "board/casino/casinocommands.h"
#include "board/casino/wallet.h"
#include "board/system/context.h"

namespace board::casino {

namespace {

constexpr int kTitleItem = 32;
constexpr int kBetPromptItem = 33;
constexpr int kSmallestBetItem = 34;
constexpr int kPotTooSmallItem = 35;
constexpr int kLostItem = 36;
constexpr int kDoubledItem = 37;
constexpr int kPotCannotCoverItem = 38;
constexpr int kAgainItem = 39;
constexpr int kCollectedItem = 40;
constexpr std::int64_t kSmallestBet = 100;
constexpr std::size_t kBetAnswerMax = 7;
constexpr int kLoseFrom = 95;  // of 200: a turn is lost a little more often than won

}  // namespace

void doubleornothingcommand(Context& ctx, const CommandCall&) {
  ctx.system.savebbsinfo();
  ctx.term.printtext(kTitleItem);
  if (!affordable(ctx, kSmallestBet)) return;
  std::int64_t bet = 0;
  for (;;) {
    if (ctx.term.callended()) return;
    bet = leadingnumber(ctx.term.prompt(ctx.texts.itemtext(kBetPromptItem), kBetAnswerMax));
    if (bet == 0) return;
    if (bet < kSmallestBet) {
      ctx.term.printtext(kSmallestBetItem, {static_cast<long long>(kSmallestBet)});
      continue;
    }
    if (betaccepted(ctx, bet, kDouble)) break;
  }
  if (2 * bet >= gamepot(ctx, kDouble)) {
    ctx.term.printtext(kPotTooSmallItem);
    return;
  }
  paypot(ctx, kDouble, bet);
  std::int64_t stake = bet;
  for (;;) {
    if (ctx.random.next() % 200 >= kLoseFrom) {
      ctx.term.printtext(kLostItem);
      settle(ctx);
      return;
    }
    stake *= 2;
    ctx.term.printtext(kDoubledItem, {static_cast<long long>(stake)});
    if (3 * stake >= gamepot(ctx, kDouble)) {
      ctx.term.printtext(kPotCannotCoverItem);
      break;
    }
    ctx.term.printtext(kAgainItem);
    const bool again = ctx.term.askyesno() == line::Answer::Yes;
    if (ctx.term.callended()) return;  // leaving mid-game loses the stake, as it always did
    if (!again) break;
  }
  paycaller(ctx, kDouble, stake);
  ctx.term.printtext(kCollectedItem, {static_cast<long long>(stake)});
  settle(ctx);
}

}  // namespace board::casino
