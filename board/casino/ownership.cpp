// The owner's side of a game: collecting its pot and handing it on.
#include "board/casino/ownership.h"

#include <string>

#include "board/casino/casinocommands.h"
#include "board/casino/wallet.h"
#include "board/system/context.h"

namespace board::casino {

namespace {

constexpr int kNotOwnerCollectItem = 107;
constexpr int kCollectCreditsItem = 108;
constexpr int kCollectPotItem = 109;
constexpr int kCollectTakenItem = 110;
constexpr int kPutBackPromptItem = 111;
constexpr int kNothingBackItem = 112;
constexpr int kCannotPutBackItem = 113;
constexpr int kNotOwnerHandItem = 114;
constexpr int kCurrentOwnerItem = 115;
constexpr int kNewOwnerPromptItem = 116;
constexpr int kOwnerKeptItem = 117;
constexpr std::size_t kAmountAnswerMax = 7;
constexpr std::size_t kUserAnswerMax = 4;

}  // namespace

std::int32_t gameowner(const Context& ctx, int game) {
  return ctx.system.board.counters.gameusers[static_cast<std::size_t>(game)];
}

std::int32_t gameprice(const Context& ctx, int game) {
  return ctx.system.board.gameprices[static_cast<std::size_t>(game)];
}

bool maymanage(const Context& ctx, int game) {
  return ctx.user.record.level >= kSysopLevel ||
         (ctx.user.usernumber > kNoUser && gameowner(ctx, game) == ctx.user.usernumber.value());
}

std::string gamename(const Context& ctx, int game) {
  return std::string(ctx.texts.itemtext(gamenameitem(game)));
}

void collectpot(Context& ctx, int game) {
  if (!maymanage(ctx, game)) {
    ctx.term.printtext(kNotOwnerCollectItem);
    return;
  }
  ctx.system.savebbsinfo();  // the pot as it stands now, with other nodes' play
  ctx.term.printtext(kCollectCreditsItem, {static_cast<long long>(ctx.user.record.credits)});
  ctx.term.printtext(kCollectPotItem, {static_cast<long long>(gamepot(ctx, game))});
  ctx.term.printtext(kCollectTakenItem);
  paycaller(ctx, game, gamepot(ctx, game));
  const std::int32_t back =
      leadingnumber(ctx.term.prompt(ctx.texts.itemtext(kPutBackPromptItem), kAmountAnswerMax));
  if (back <= 0) {
    ctx.term.printtext(kNothingBackItem);
  } else if (!affordable(ctx, back)) {
    ctx.term.printtext(kCannotPutBackItem);
  } else {
    paypot(ctx, game, back);
  }
  // Saved on every path: the pot already moved to the caller.
  settle(ctx);
}

void changeowner(Context& ctx, int game) {
  if (!maymanage(ctx, game)) {
    ctx.term.printtext(kNotOwnerHandItem);
    return;
  }
  ctx.term.printtext(kCurrentOwnerItem, {static_cast<long long>(gameowner(ctx, game))});
  const std::int32_t owner =
      leadingnumber(ctx.term.prompt(ctx.texts.itemtext(kNewOwnerPromptItem), kUserAnswerMax));
  if (owner <= 0) {
    ctx.term.printtext(kOwnerKeptItem);
    return;
  }
  // Set under the merge's own open, so the owner is the one chosen whatever
  // another node did meanwhile.
  const auto setowner = [game, owner](BoardData& board) {
    board.counters.gameusers[static_cast<std::size_t>(game)] = owner;
  };
  // The file busy: the change waits in memory for the next merge.
  if (!ctx.system.updatebbsinfo(setowner)) setowner(ctx.system.board);
}

}  // namespace board::casino
