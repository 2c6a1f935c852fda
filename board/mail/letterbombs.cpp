/*
 * Sells the kit that gives a chance against letter bombs, sends bombs for credits, and plays out a
 * bomb when its receiver opens it. Reading deletes the letter first; without the kit the call then
 * ends, and with it the bomb turns out a dud or goes to defuse, which may send it on through
 * sendletterbomb free of charge. Credits and the kit flag live in the caller's record, and
 * savecaller stores the record after a purchase.
 */
#include <string>

#include "board/casino/wallet.h"
#include "board/mail/creditletters.h"
#include "board/mail/mailbox.h"
#include "board/mail/mailcommands.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "line/dates.h"
#include "line/joinwords.h"

namespace board::mail {
namespace {

constexpr int kBombLetterItem = 424;
constexpr int kDefuseOfferItem = 425;
constexpr int kDudItem = 426;
constexpr int kDudEndItem = 427;
constexpr int kNoKitItem = 428;
constexpr int kOwnsKitItem = 441;
constexpr int kKitOfferItem = 442;
constexpr int kBombOfferItem = 443;
constexpr int kWriteBombItem = 444;
constexpr int kBombSentItem = 445;
constexpr int kBombAbortedItem = 446;
constexpr int kBombMailboxFullItem = 447;
constexpr std::size_t kDateFrom = 4;  // the long date without the weekday's start

bool ownskit(const Context& ctx) {
  return (ctx.user.record.flags & kFlagLetterBombKit) != 0;
}

void savecaller(Context& ctx) {
  UserStore store = callerstore(ctx);
  savecurrent(store);
}

// The bomb went off: the call ends as on a lost carrier.
void blownoff(Context& ctx) {
  ctx.term.endcall(line::CallEnd::CarrierLost);
}

void defuse(Context& ctx) {
  ctx.term.printtext(kDefuseOfferItem);
  if (ctx.term.askyesno() == line::Answer::No) return;
  // Two of the three remainders mean success: 7 leaves 1 and the bomb can be sent on, 6 leaves 0
  // and it goes off.
  if (ctx.random.next() % 3 != 0) {
    ctx.term.printboth("I'll just reset the fuse here...  ok, all set.\n\n");
    // The empty name makes chooserecipient ask for one, and forwarding skips both the offer and
    // the price.
    sendletterbomb(ctx, "", true);
    return;
  }
  ctx.term.printboth("I'll just reset the fuse here...  wait, it's not... BOOM!!\n");
  blownoff(ctx);
}

}  // namespace

void buyletterbombkitcommand(Context& ctx, const menu::CommandCall&) {
  if (ownskit(ctx)) {
    ctx.term.printtext(kOwnsKitItem);
    return;
  }
  ctx.term.printtext(kKitOfferItem);
  if (ctx.term.askyesno() == line::Answer::No || !casino::affordable(ctx, kLetterBombKitPrice))
    return;
  ctx.user.record.credits -= static_cast<std::int32_t>(kLetterBombKitPrice);
  ctx.user.record.flags |= kFlagLetterBombKit;
  savecaller(ctx);
}

void sendletterbomb(Context& ctx, std::string_view name, bool forwarding) {
  const UserNumber u = chooserecipient(ctx, name);
  if (u <= kNoUser) return;
  if (!forwarding) {
    ctx.term.printtext(kBombOfferItem);
    if (ctx.term.askyesno() == line::Answer::No || !casino::affordable(ctx, kLetterBombPrice))
      return;
  }
  ctx.term.printtext(kWriteBombItem);
  // Letters have no gaps, so 99 letters make 100 the first free number and the mailbox full.
  if (firstfreeletter(ctx.config, u) > kMailboxLimit) {
    ctx.term.printtext(kBombMailboxFullItem);
    return;
  }
  const LetterWrite written = writeletter(ctx, u, HeaderType::LetterBomb);
  if (written.outcome == LetterWrite::Outcome::Aborted) ctx.term.printtext(kBombAbortedItem);
  // writeletter has already reported a failed save; credits are taken only once the letter is
  // saved.
  if (written.outcome != LetterWrite::Outcome::Saved) return;
  if (!forwarding) ctx.user.record.credits -= static_cast<std::int32_t>(kLetterBombPrice);
  savecaller(ctx);
  ctx.term.printtext(kBombSentItem);
  const line::ItemText itemtext = [&ctx](int n) { return ctx.texts.itemtext(n); };
  const std::string date = line::longdate(ctx.clock.local(), itemtext);
  // The format cuts the date to 12 characters or pads it to 12; the size check keeps substr from
  // throwing on a text shorter than 4.
  ctx.log.printtolog("ltrbomb to %d %-12.12s\n",
                     {u.value(), date.size() > kDateFrom ? date.substr(kDateFrom) : std::string()});
  tellofnewmail(ctx, u);
}

void sendletterbombcommand(Context& ctx, const menu::CommandCall& call) {
  sendletterbomb(ctx, line::joinleading(call.first, call.second, call.third), false);
}

void readletterbomb(Context& ctx, int k) {
  ctx.term.printtext(kBombLetterItem, {k});
  ctx.term.viewfile(letterpath(ctx.config, ownmailbox(ctx), k), "", line::ViewMode::Foreign);
  // Deleted before the outcome is decided, so that a call ending below does not leave the bomb to
  // be read again.
  deleteletter(ctx, k);
  if (!ownskit(ctx)) {
    ctx.term.printtext(kNoKitItem);
    blownoff(ctx);
    return;
  }
  if (ctx.random.next() % 3 != 0) {
    defuse(ctx);
    return;
  }
  ctx.term.printtext(kDudItem);
  ctx.term.printtext(kDudEndItem);
  ctx.term.getkey();
}

}  // namespace board::mail
