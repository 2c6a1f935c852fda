/*
 * Checks the caller's credits and moves them to and from the pots of the games. A bet has to pass
 * affordable first and then the limit drawn from its pot; paycaller and paypot share one path,
 * which adds an amount on one side and takes it from the other. These moves change the counters in
 * memory, and settle is the step that saves them.
 */
#include "board/casino/wallet.h"

#include <algorithm>

#include "board/callwait/statusbar.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "platform/asciitext.h"

namespace board::casino {

namespace {

constexpr int kNotEnoughCreditsItem = 10;
constexpr int kAboveLimitItem = 11;
constexpr std::int64_t kLowestLimit = 500;

}  // namespace

bool affordable(Context& ctx, std::int64_t amount) {
  if (amount < 0) return false;
  // Credits equal to the amount are enough; with a negative balance even an amount of 0 is
  // refused.
  if (amount > ctx.user.record.credits) {
    ctx.term.printtext(kNotEnoughCreditsItem);
    return false;
  }
  return true;
}

std::int32_t leadingnumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && platform::iswhitespace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  std::int64_t value = 0;
  for (; at < text.size() && platform::isasciidigit(text[at]); ++at) {
    // Capped at 2147483648, one above INT32_MAX: a long run of digits cannot overflow, yet
    // "-2147483648" can still be reached. "99999999999" ends as 2147483647 after the clamp below.
    value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), std::int64_t{INT32_MAX} + 1);
  }
  if (negative) value = -value;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

std::int64_t betlimit(std::int64_t pot) {
  // A pot of 20000 allows 1000; one of 9000 would give 450, so 500 applies.
  return std::max(pot / 20, kLowestLimit);
}

bool betaccepted(Context& ctx, std::int64_t bet, int game) {
  if (!affordable(ctx, bet)) return false;
  const std::int64_t limit = betlimit(gamepot(ctx, game));
  if (bet > limit) {
    ctx.term.printtext(kAboveLimitItem, {static_cast<long long>(limit)});
    return false;
  }
  return true;
}

std::int32_t& gamepot(Context& ctx, int game) {
  return ctx.system.board.counters.gamecredits[static_cast<std::size_t>(game)];
}

void addclamped(std::int32_t& counter, std::int64_t amount) {
  // The sum is made in 64 bits, since in 32 it could overflow before the clamp sees it.
  counter = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{counter} + amount, INT32_MIN, INT32_MAX));
}

void paycaller(Context& ctx, int game, std::int64_t amount) {
  addclamped(ctx.user.record.credits, amount);
  addclamped(gamepot(ctx, game), -amount);
}

void paypot(Context& ctx, int game, std::int64_t amount) {
  paycaller(ctx, game, -amount);
}

void settle(Context& ctx) {
  UserStore store = callerstore(ctx);
  savecurrent(store);
  ctx.system.savebbsinfo();
  statusbar(ctx);
}

}  // namespace board::casino
