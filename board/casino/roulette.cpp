// Roulette: one number of 0 to 31 pays thirty times the bet; the chosen
// number stays until it wins.
#include <optional>
#include <string>

#include "board/casino/casinocommands.h"
#include "board/casino/firstbet.h"
#include "board/casino/wallet.h"
#include "board/system/context.h"
#include "platform/asciitext.h"

namespace board::casino {

namespace {

constexpr int kTitleItem = 92;
constexpr int kBetPromptItem = 93;
constexpr int kPotTooSmallItem = 94;
constexpr int kNumberPromptItem = 95;
constexpr int kSpinsItem = 96;
constexpr int kBallStopsItem = 97;
constexpr int kWinItem = 98;
constexpr int kNewNumberItem = 99;
constexpr int kLostItem = 100;
constexpr int kPockets = 32;
constexpr int kWinTimes = 30;

// The number bet on; none when the caller leaves.
std::optional<int> asknumber(Context& ctx) {
  for (;;) {
    const std::string answer = ctx.term.prompt(ctx.texts.itemtext(kNumberPromptItem), 2);
    if (answer.empty() || !platform::isasciidigit(answer[0])) return std::nullopt;
    const int number = leadingnumber(answer);
    if (number >= 0 && number < kPockets) return number;
  }
}

// Turns the wheel, slowing down as it goes; where the ball stops.
int turnwheel(Context& ctx) {
  int position = ctx.random.next() % kPockets;
  for (int counter = 30; counter > 1;) {
    position = (position + 1) % kPockets;
    ctx.term.printboth("%d ", {position});
    if (ctx.random.next() % 2 == 1) --counter;
    if (ctx.term.callended()) break;
    ctx.clock.sleep(1000 / counter);
  }
  return position;
}

}  // namespace

void roulettecommand(Context& ctx, const CommandCall& call) {
  ctx.system.savebbsinfo();
  ctx.term.printtext(kTitleItem);
  const std::int64_t bet = firstbet(ctx, call.first, kBetPromptItem);
  if (bet == 0) return;
  constexpr int kNoNumber = -1;
  int number = kNoNumber;  // chosen for the spins to come until it wins
  while (!ctx.term.callended() && betaccepted(ctx, bet, kRoulette)) {
    if (40 * bet >= gamepot(ctx, kRoulette)) {
      ctx.term.printtext(kPotTooSmallItem);
      break;
    }
    if (number == kNoNumber) {
      const std::optional<int> chosen = asknumber(ctx);
      if (!chosen) break;
      number = *chosen;
    }
    paypot(ctx, kRoulette, bet);
    ctx.term.printtext(kSpinsItem);
    const int position = turnwheel(ctx);
    ctx.term.printtext(kBallStopsItem, {position});
    if (position == number) {
      const std::int64_t win = kWinTimes * bet;
      ctx.term.printtext(kWinItem, {static_cast<long long>(win)});
      paycaller(ctx, kRoulette, win);
      ctx.term.printtext(kNewNumberItem);
      number = kNoNumber;
    } else {
      ctx.term.printtext(kLostItem, {ctx.user.record.credits});
    }
    settle(ctx);
    if (ctx.term.askyesno() != line::Answer::Yes) break;
  }
}

}  // namespace board::casino
