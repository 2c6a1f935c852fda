/*
 * Sends a letter that carries some of the caller's credits: recipient, amount and room in the
 * mailbox are settled first, then the letter is written, and only a saved letter reduces the
 * sender's balance.
 */
#include "board/casino/wallet.h"
#include "board/mail/creditletters.h"
#include "board/mail/mailbox.h"
#include "board/mail/mailcommands.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "line/joinwords.h"

namespace board::mail {
namespace {

constexpr int kAmountItem = 436;
constexpr int kWriteCheckItem = 437;
constexpr int kCheckSentItem = 438;
constexpr int kCheckAbortedItem = 439;
constexpr int kCheckMailboxFullItem = 440;
// Nine digits give at most 999999999, which fits the 32-bit amount.
constexpr std::size_t kAmountLength = 9;

}  // namespace

void sendcheckcommand(Context& ctx, const menu::CommandCall& call) {
  const UserNumber u = chooserecipient(ctx, line::joinleading(call.first, call.second, call.third));
  if (u <= kNoUser) return;
  ctx.term.printtext(kAmountItem);
  const std::int32_t amount = casino::leadingnumber(ctx.term.inputline(kAmountLength));
  if (!casino::affordable(ctx, amount) || amount == 0) return;
  ctx.term.printtext(kWriteCheckItem);
  // Checked before writeletter, so that nobody composes a letter for which there is no room.
  if (firstfreeletter(ctx.config, u) > kMailboxLimit) {
    ctx.term.printtext(kCheckMailboxFullItem);
    return;
  }
  const LetterWrite written = writeletter(ctx, u, HeaderType::MailWithCheck, amount);
  // Any outcome but Saved stops before credits are taken; an abort also gets a message.
  if (written.outcome == LetterWrite::Outcome::Aborted) ctx.term.printtext(kCheckAbortedItem);
  if (written.outcome != LetterWrite::Outcome::Saved) return;
  // Paid once the letter is there: the reader is credited from the letter.
  ctx.user.record.credits -= amount;
  UserStore store = callerstore(ctx);
  // The reduced balance is stored before the recipient is told of the mail.
  savecurrent(store);
  ctx.term.printtext(kCheckSentItem);
  ctx.log.printtolog("check   to %d for %ld\n", {u.value(), static_cast<long long>(amount)});
  tellofnewmail(ctx, u);
}

}  // namespace board::mail
