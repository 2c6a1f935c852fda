/*
 * Settles the opening bet before a game starts. A number from the menu line is used without a
 * prompt if it is large enough; otherwise the caller is asked until a bet fits or he leaves.
 */
#include "board/casino/firstbet.h"

#include <string>

#include "board/casino/wallet.h"
#include "board/system/context.h"

namespace board::casino {

namespace {

constexpr int kSmallestBetItem = 82;
constexpr std::int64_t kSmallestBet = 100;
constexpr std::size_t kBetAnswerMax = 8;

}  // namespace

std::int64_t firstbet(Context& ctx, std::string_view parameter, int promptitem) {
  std::int64_t bet = leadingnumber(parameter);
  // With 50 on the menu line the first pass skips the prompt, shows the smallest bet and asks from
  // the second pass on.
  for (bool asking = bet == 0;; asking = true) {
    if (asking) {
      if (ctx.term.callended()) return 0;
      const std::string answer = ctx.term.prompt(ctx.texts.itemtext(promptitem), kBetAnswerMax);
      bet = leadingnumber(answer);
      // Only a typed 0 asks again; any other answer that is no number leaves.
      if (bet == 0 && answer != "0") return 0;
    }
    if (bet >= kSmallestBet) return bet;
    ctx.term.printtext(kSmallestBetItem);
  }
}

}  // namespace board::casino
