// Big number: five random digits placed one by one into boxes a to e; the
// largest number possible pays twice the bet, the largest digit first a quarter.
#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "board/casino/casinocommands.h"
#include "board/casino/wallet.h"
#include "board/system/context.h"

namespace board::casino {

namespace {

constexpr int kTitleItem = 63;
constexpr int kBetPromptItem = 64;
constexpr int kSmallestBetItem = 65;
constexpr int kPotTooSmallItem = 66;
constexpr int kHelpItem = 67;
constexpr int kBoardItem = 68;
constexpr int kDigitItem = 69;
constexpr int kWhichBoxItem = 70;
constexpr int kBoxTakenItem = 71;
constexpr int kOverItem = 72;
constexpr int kYourNumberItem = 73;
constexpr int kBestNumberItem = 74;
constexpr int kBestItem = 75;
constexpr int kBestWinItem = 76;
constexpr int kLeadItem = 77;
constexpr int kLeadWinItem = 78;
constexpr int kNoWinItem = 79;
constexpr std::int64_t kSmallestBet = 200;
constexpr std::size_t kAnswerMax = 7;
// 0 is a real digit, so an empty box needs a value outside 0 to 9.
constexpr int kEmpty = -1;

using Boxes = std::array<int, 5>;

char cell(int digit) {
  return digit == kEmpty ? ' ' : static_cast<char>('0' + digit);
}

void showboard(Context& ctx, const Boxes& b) {
  ctx.term.printtext(kBoardItem);
  ctx.term.printboth("       a   b   c   d   e\n");
  ctx.term.printboth("     ---------------------\n     | ");
  ctx.term.printboth("%c | %c | ", {cell(b[0]), cell(b[1])});
  ctx.term.printboth("%c | %c | ", {cell(b[2]), cell(b[3])});
  ctx.term.printboth("%c |\n", {cell(b[4])});
  ctx.term.printboth("     ---------------------\n\n");
}

// The box an answer names: a to d, anything else e.
std::size_t chosenbox(std::string_view answer) {
  // Only the first character counts, so "bed" names b, and an empty line names e.
  if (!answer.empty() && answer[0] >= 'a' && answer[0] <= 'd')
    return static_cast<std::size_t>(answer[0] - 'a');
  return 4;
}

// The winnings of one game for the bet already paid.
std::int64_t playgame(Context& ctx, std::int64_t bet) {
  Boxes boxes;
  boxes.fill(kEmpty);
  for (int turn = 0; turn < 5; ++turn) {
    if (ctx.term.callended()) return 0;  // a caller who leaves mid-game has lost the bet
    showboard(ctx, boxes);
    // Each digit is drawn without regard to the earlier ones, so the same one can come up twice.
    const int digit = ctx.random.next() % 10;
    ctx.term.printtext(kDigitItem, {digit});
    ctx.term.printtext(kWhichBoxItem);
    std::size_t box = chosenbox(ctx.term.inputline(kAnswerMax));
    while (boxes[box] != kEmpty && !ctx.term.callended()) {
      ctx.term.printtext(kBoxTakenItem);
      showboard(ctx, boxes);
      ctx.term.printtext(kWhichBoxItem);
      box = chosenbox(ctx.term.inputline(kAnswerMax));
    }
    // The box can still be taken here only when the call ended inside the loop. The digit then
    // goes to the first empty box, so no placed digit is overwritten; at most four boxes are full
    // at this point, so one is found.
    if (boxes[box] != kEmpty)
      box = static_cast<std::size_t>(std::find(boxes.begin(), boxes.end(), kEmpty) - boxes.begin());
    boxes[box] = digit;
    ctx.term.printboth("\n");
  }
  ctx.term.printtext(kOverItem);
  ctx.term.printtext(kYourNumberItem);
  ctx.term.printboth("%d%d%d%d%d", {boxes[0], boxes[1], boxes[2], boxes[3], boxes[4]});
  ctx.term.printboth("\n\n");
  Boxes best = boxes;
  // Largest digit first gives the best number: 3, 9, 0, 7 and 1 make 97310.
  std::sort(best.begin(), best.end(), std::greater<>());
  ctx.term.printtext(kBestNumberItem);
  ctx.term.printboth("%d%d%d%d", {best[0], best[1], best[2], best[3]});
  ctx.term.printboth("%d\n\n", {best[4]});
  // The bet was paid beforehand, so a return of twice the bet is a net gain of one bet: 200 pays
  // 400.
  if (boxes == best) {
    ctx.term.printtext(kBestItem);
    ctx.term.printtext(kBestWinItem, {static_cast<long long>(2 * bet)});
    return 2 * bet;
  }
  // With the same digits, 93710 is not the best number but leads with the 9; a bet of 250 then
  // pays 62, the fraction dropped.
  if (boxes[0] == best[0]) {
    ctx.term.printtext(kLeadItem);
    ctx.term.printtext(kLeadWinItem, {static_cast<long long>(bet / 4)});
    return bet / 4;
  }
  ctx.term.printtext(kNoWinItem);
  return 0;
}

}  // namespace

void bignumcommand(Context& ctx, const CommandCall&) {
  ctx.system.savebbsinfo();
  ctx.term.printtext(kTitleItem);
  while (!ctx.term.callended()) {
    ctx.term.printtext(kBetPromptItem);
    const std::string answer = ctx.term.inputline(kAnswerMax);
    if (answer == "h" || answer == "H") {
      ctx.term.printtext(kHelpItem);
      ctx.term.getkey();
      ctx.term.printboth("\n");
      continue;
    }
    if (answer == "q" || answer == "Q") break;
    const std::int64_t bet = leadingnumber(answer);
    // A bet of 0 leaves the game just as q does; a negative one is refused by the next check.
    if (bet == 0) break;
    if (bet < kSmallestBet) {
      ctx.term.printtext(kSmallestBetItem);
      continue;
    }
    // The pot must hold three times the bet, more than the most a game can pay, which is twice the
    // bet: a bet of 200 needs a pot of at least 600.
    if (3 * bet > gamepot(ctx, kBignum)) {
      ctx.term.printtext(kPotTooSmallItem);
      continue;
    }
    if (!betaccepted(ctx, bet, kBignum)) break;
    // The bet goes into the pot before the game is played, so when playgame returns 0 it simply
    // stays there.
    paypot(ctx, kBignum, bet);
    paycaller(ctx, kBignum, playgame(ctx, bet));
    settle(ctx);
  }
}

}  // namespace board::casino
