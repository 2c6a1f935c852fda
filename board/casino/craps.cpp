// Craps: seven or eleven wins at once, two, three or twelve loses, anything
// else is the point to roll again before a seven.
#include "board/casino/casinocommands.h"
#include "board/casino/dice.h"
#include "board/casino/wallet.h"
#include "board/system/context.h"

namespace board::casino {

namespace {

constexpr int kTitleItem = 50;
constexpr int kBetPromptItem = 51;
constexpr int kSmallestBetItem = 52;
constexpr int kAboveHalfPotItem = 53;
constexpr int kRollItem = 55;
constexpr int kSevenWinsItem = 56;
constexpr int kElevenWinsItem = 57;
constexpr int kTwoLosesItem = 58;
constexpr int kCrapsItem = 59;
constexpr int kPointItem = 60;
constexpr int kPointMadeItem = 61;
constexpr int kSevenLosesItem = 62;
constexpr std::int64_t kSmallestBet = 100;
constexpr std::size_t kBetAnswerMax = 7;

// Each die is drawn as it is rolled and the sum, 2 to 12, is printed after both.
int rolltwo(Context& ctx) {
  const int total = rolldie(ctx) + rolldie(ctx);
  ctx.term.printboth("%2d", {total});
  return total;
}

// Win and Lose move the bet one way or the other; Gone moves nothing.
enum class Outcome { Win, Lose, Gone };

// One round after the bet; Gone when the call ended in the middle of it.
Outcome playround(Context& ctx) {
  ctx.term.printtext(kRollItem);
  ctx.term.getkey();
  ctx.term.printboth("\n");
  const int point = rolltwo(ctx);
  switch (point) {
    case 7:
      ctx.term.printtext(kSevenWinsItem);
      return Outcome::Win;
    case 11:
      ctx.term.printtext(kElevenWinsItem);
      return Outcome::Win;
    case 2:
      ctx.term.printtext(kTwoLosesItem);
      return Outcome::Lose;
    case 3:
    case 12:
      ctx.term.printtext(kCrapsItem);
      return Outcome::Lose;
    // 4, 5, 6, 8, 9 and 10 decide nothing yet and become the point.
    default:
      break;
  }
  for (;;) {
    ctx.term.printtext(kPointItem, {point});
    ctx.term.getkey();
    ctx.term.printboth("\n");
    const int total = rolltwo(ctx);
    // The point is never 7 here, so this test and the one for seven cannot both hold. It comes
    // before the check for an ended call, so a point made on that last roll still wins.
    if (total == point) {
      ctx.term.printtext(kPointMadeItem);
      return Outcome::Win;
    }
    if (ctx.term.callended()) return Outcome::Gone;
    if (total == 7) {
      ctx.term.printtext(kSevenLosesItem);
      return Outcome::Lose;
    }
  }
}

}  // namespace

// The bet stays with the caller during the round and is moved only once the outcome is known, so
// there is no stake to give back when the call ends halfway.
void crapscommand(Context& ctx, const CommandCall&) {
  ctx.system.savebbsinfo();
  ctx.term.printtext(kTitleItem);
  while (!ctx.term.callended()) {
    ctx.term.printtext(kBetPromptItem, {ctx.user.record.credits});
    const std::int64_t bet = leadingnumber(ctx.term.inputline(kBetAnswerMax));
    ctx.term.printboth("\n");
    // An answer of 0, or one without a number, leaves the game, and so does a bet that betaccepted
    // refuses. Only a bet below the minimum is asked for again.
    if (bet == 0 || !betaccepted(ctx, bet, kCraps)) break;
    if (bet < kSmallestBet) {
      ctx.term.printtext(kSmallestBetItem, {static_cast<long long>(kSmallestBet)});
      continue;
    }
    // A win pays the bet out of the pot, so one round can cost the pot half of itself at most. The
    // half is rounded down: with 1001 in the pot, 500 is played and 501 ends the game.
    if (bet > gamepot(ctx, kCraps) / 2) {
      ctx.term.printtext(kAboveHalfPotItem);
      break;
    }
    const Outcome outcome = playround(ctx);
    if (outcome == Outcome::Win) paycaller(ctx, kCraps, bet);
    if (outcome == Outcome::Lose) paypot(ctx, kCraps, bet);
    settle(ctx);
  }
}

}  // namespace board::casino
