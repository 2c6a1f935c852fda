// Buying the next access level, buying and selling minutes of daily time.
#include <string>

#include "board/callwait/statusbar.h"
#include "board/casino/casinocommands.h"
#include "board/casino/wallet.h"
#include "board/system/context.h"

namespace board::casino {

namespace {

constexpr int kWrongLevelItem = 12;
constexpr int kLevelPriceItem = 13;
constexpr int kBuyLevelItem = 14;
constexpr int kMinutePriceItem = 15;
constexpr int kBuyMinutesItem = 16;
constexpr int kSellPriceItem = 17;
constexpr int kSellMinutesItem = 18;
constexpr int kTooFewMinutesItem = 19;
constexpr std::size_t kMinutesAnswerMax = 8;

// The minutes the menu line gives, else asked for after the prompt item.
std::int64_t minuteswanted(Context& ctx, std::string_view parameter, int promptitem) {
  // leadingnumber gives 0 for an empty or non-numeric parameter, so 0 stands for "not given" and
  // leads to the prompt. A negative parameter is passed on without a question; both callers give
  // up on anything at or below 0.
  std::int64_t minutes = leadingnumber(parameter);
  if (minutes == 0)
    minutes = leadingnumber(ctx.term.prompt(ctx.texts.itemtext(promptitem), kMinutesAnswerMax));
  return minutes;
}

// The record changed: the terminal's view and the status bar follow it.
void recordchanged(Context& ctx) {
  ctx.user.syncline();
  // settle saves the record, so the callers change its fields before they come here.
  settle(ctx);
}

}  // namespace

// Levels are bought one step at a time: call.first names the level on offer and call.second its
// price, so an offer of level 5 is open only to a caller at level 4.
void buylevelcommand(Context& ctx, const CommandCall& call) {
  const std::int64_t level = leadingnumber(call.first);
  const std::int64_t price = leadingnumber(call.second);
  UserRecord& user = ctx.user.record;
  if (user.level != level - 1) {
    ctx.term.printtext(kWrongLevelItem,
                       {static_cast<long long>(level - 1), static_cast<long long>(level)});
    return;
  }
  ctx.term.printtext(kLevelPriceItem,
                     {static_cast<long long>(price), static_cast<long long>(level)});
  // The credits are checked before the question, and the record stays as it is until the caller
  // has said yes.
  if (!affordable(ctx, price)) return;
  ctx.term.printtext(kBuyLevelItem);
  if (ctx.term.askyesno() != line::Answer::Yes) return;
  addclamped(user.credits, -price);
  user.level = static_cast<std::int16_t>(level);
  recordchanged(ctx);
}

void buytimecommand(Context& ctx, const CommandCall& call) {
  const std::int64_t price = leadingnumber(call.first);
  // With the minutes given on the menu line no prompt follows, so the price line is left out too.
  if (leadingnumber(call.second) == 0)
    ctx.term.printtext(kMinutePriceItem, {static_cast<long long>(price)});
  const std::int64_t minutes = minuteswanted(ctx, call.second, kBuyMinutesItem);
  if (minutes <= 0) return;
  // Both factors fit in 32 bits, so their 64-bit product cannot overflow.
  if (!affordable(ctx, minutes * price)) return;
  UserRecord& user = ctx.user.record;
  addclamped(user.credits, -minutes * price);
  // Bought minutes are taken off the used ones: 30 bought with 50 used leaves 20. Buying more than
  // were used takes the counter below zero.
  addclamped(user.minutesused, -minutes);
  recordchanged(ctx);
}

void selltimecommand(Context& ctx, const CommandCall& call) {
  const std::int64_t price = leadingnumber(call.first);
  if (leadingnumber(call.second) == 0)
    ctx.term.printtext(kSellPriceItem,
                       {static_cast<long long>(price), static_cast<long long>(minutesleft(ctx))});
  const std::int64_t minutes = minuteswanted(ctx, call.second, kSellMinutesItem);
  if (minutes <= 0) return;
  // Taken once the answer is in, so the check does not rest on the figure shown before the prompt.
  const std::int64_t left = minutesleft(ctx);
  if (left < minutes) {
    ctx.term.printtext(kTooFewMinutesItem, {static_cast<long long>(left)});
    return;
  }
  UserRecord& user = ctx.user.record;
  addclamped(user.credits, minutes * price);
  addclamped(user.minutesused, minutes);
  recordchanged(ctx);
}

void nothingcommand(Context&, const CommandCall&) {}

}  // namespace board::casino
