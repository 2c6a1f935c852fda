// The slot machine: three reels, pairs and triples pay, three dollar signs
// win the jackpot that every spin feeds.
#include <array>

#include "board/casino/casinocommands.h"
#include "board/casino/wallet.h"
#include "board/system/context.h"

namespace board::casino {

namespace {

constexpr int kTitleItem = 22;
constexpr int kJackpotItem = 23;
constexpr int kBetPromptItem = 24;
constexpr int kSmallestBetItem = 25;
constexpr int kMachineLowItem = 26;
constexpr int kWinItem = 27;
constexpr int kCreditsItem = 28;
constexpr int kAgainItem = 29;
constexpr int kJackpotWonItem = 30;
constexpr int kJackpotPaidItem = 31;
constexpr std::int64_t kSmallestBet = 200;
constexpr std::size_t kBetAnswerMax = 7;
// The order matters: a reel holds an index into this string, the pay tables use the same index,
// and index 0 is the jackpot symbol.
constexpr char kSymbols[] = "$@%#*";
constexpr int kReelTurns = 8;

// Multipliers by symbol index: three alike, and a pair.
constexpr std::array<int, 5> kTriplePays = {0, 15, 10, 3, 0};
// A pair of "$" or "*" pays nothing, and a pair of "#" only returns the bet. Three "$" have a 0 in
// the table above because slotcommand pays them from the jackpot.
constexpr std::array<int, 5> kPairPays = {0, 3, 2, 1, 0};

// Only the last of the eight turns counts; the earlier ones are for show.
std::array<int, 3> spin(Context& ctx) {
  std::array<int, 3> reels{};
  for (int turn = 0; turn < kReelTurns; ++turn) {
    for (int& reel : reels) reel = ctx.random.next() % 5;
    ctx.term.printboth("  >%c%c%c<", {kSymbols[reels[0]], kSymbols[reels[1]], kSymbols[reels[2]]});
    // Seven backspaces match the seven characters printed, so the next turn overwrites this one.
    // The last turn stays on the screen.
    if (turn < kReelTurns - 1) ctx.term.printboth("\b\b\b\b\b\b\b");
  }
  ctx.term.printboth("\n\n");
  return reels;
}

// Three alike must be tested first, or they would be paid as a pair. For a bet of 200, "@@@" pays
// 3000, and "@@#" or "#@@" pays 600.
std::int64_t payout(const std::array<int, 3>& r, std::int64_t bet) {
  if (r[0] == r[1] && r[1] == r[2]) return bet * kTriplePays[static_cast<std::size_t>(r[0])];
  if (r[0] == r[1] || r[0] == r[2]) return bet * kPairPays[static_cast<std::size_t>(r[0])];
  if (r[1] == r[2]) return bet * kPairPays[static_cast<std::size_t>(r[1])];
  return 0;
}

// The bet, 0 when the caller leaves.
std::int64_t askbet(Context& ctx) {
  for (;;) {
    if (ctx.term.callended()) return 0;
    ctx.term.printtext(kBetPromptItem, {ctx.user.record.credits});
    const std::int64_t bet = leadingnumber(ctx.term.inputline(kBetAnswerMax));
    ctx.term.printboth("\n");
    if (bet == 0) return 0;
    // A bet that is too small or refused by betaccepted is asked for again; only 0 or an ended
    // call leaves.
    if (bet < kSmallestBet)
      ctx.term.printtext(kSmallestBetItem, {static_cast<long long>(kSmallestBet)});
    else if (betaccepted(ctx, bet, kSlot))
      return bet;
  }
}

}  // namespace

void slotcommand(Context& ctx, const CommandCall&) {
  ctx.system.savebbsinfo();
  // A reference into the shared board data, so feeding and emptying the jackpot changes it in
  // place.
  std::int32_t& jackpot = ctx.system.board.counters.jackpot;
  ctx.term.printtext(kTitleItem);
  ctx.term.printtext(kJackpotItem, {jackpot});
  const std::int64_t bet = askbet(ctx);
  if (bet == 0) return;
  long long spins = 0;
  // The bet stays the same for all spins but is checked again before each, as credits and pot
  // change with play.
  while (!ctx.term.callended() && betaccepted(ctx, bet, kSlot)) {
    // Fifteen times the bet is the highest table payout, so a bet of 200 needs more than 3000 in
    // the pot.
    if (15 * bet >= gamepot(ctx, kSlot)) {
      ctx.term.printtext(kMachineLowItem);
      break;
    }
    ++spins;
    addclamped(ctx.user.record.credits, -bet);
    // Pot and jackpot share the bet 85 to 15, each part rounded down: 200 gives 170 and 30.
    addclamped(gamepot(ctx, kSlot), bet * 85 / 100);
    addclamped(jackpot, bet * 15 / 100);
    const std::array<int, 3> reels = spin(ctx);
    if (reels[0] == 0 && reels[1] == 0 && reels[2] == 0) {
      ctx.term.printtext(kJackpotWonItem);
      addclamped(ctx.user.record.credits, jackpot);
      // Printed before the jackpot is cleared, as the text needs the amount won.
      ctx.term.printtext(kJackpotPaidItem, {jackpot});
      jackpot = 0;
    } else if (const std::int64_t won = payout(reels, bet); won > 0) {
      paycaller(ctx, kSlot, won);
      ctx.term.printtext(kWinItem, {static_cast<long long>(won)});
    }
    ctx.term.printtext(kCreditsItem, {ctx.user.record.credits});
    ctx.term.printtext(kAgainItem);
    const int key = ctx.term.getkey();
    if (key == '\r' || key == 'Q' || key == 'q') break;
  }
  ctx.log.printtolog("slot %ldcr, %ld times\n", {static_cast<long long>(bet), spins});
  // Runs once for the whole session, after the last spin, also when the call has ended.
  settle(ctx);
}

}  // namespace board::casino
