// Seeing who wrote the borders, for credits: for the rest of the call, or
// once for nothing.
#include "board/casino/casinocommands.h"
#include "board/casino/wallet.h"
#include "board/messages/smallboards.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"

namespace board::casino {
namespace {

constexpr int kOfferItem = 20;
constexpr int kKeptOnItem = 21;
constexpr std::int64_t kDefaultPrice = 200;

}  // namespace

void borderauthorscommand(Context& ctx, const CommandCall& call) {
  const std::int64_t price = call.first.empty() ? kDefaultPrice : leadingnumber(call.first);
  if (price > 0) {
    ctx.term.printtext(kOfferItem, {price});
    if (ctx.term.askyesno() == line::Answer::No || !affordable(ctx, price)) return;
    ctx.user.record.credits -= static_cast<std::int32_t>(price);
    UserStore store = callerstore(ctx);
    savecurrent(store);
  }
  ctx.smallboards.borderauthors = true;
  readborders(ctx);
  if (price != 0)
    ctx.term.printtext(kKeptOnItem);
  else
    ctx.smallboards.borderauthors = false;
}

}  // namespace board::casino
