/*
 * Takes a letter from the choice of recipient to a numbered file in that user's mailbox. sendmail
 * checks the free space, finds the user and calls sendmailto, which checks the account and the
 * mailbox limit before writeletter runs the editor and stores the text. Feedback goes straight to
 * writeletter, past the space and limit checks, and may be copied to a second user. The recipient
 * is notified only after a save, and the low-disk flag in ctx carries over from one send to the
 * next.
 */
#include <cstdio>
#include <string>

#include "board/lineeditor/editor.h"
#include "board/mail/mailbox.h"
#include "board/mail/mailcommands.h"
#include "board/nodes/nodefiles.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/users/userlookup.h"
#include "line/format.h"
#include "line/joinwords.h"
#include "platform/dosfile.h"

namespace board::mail {
namespace {

constexpr int kOneWaitingItem = 431;
constexpr int kSomeWaitingItem = 432;
constexpr int kNoneWaitingItem = 433;
constexpr int kMailboxFullItem = 434;
constexpr int kFeedbackItem = 435;
constexpr int kNoSuchAccountItem = 556;
constexpr int kNewMailNoticeItem = 465;
constexpr std::int64_t kFreeSpaceNeeded = 25000;
constexpr std::int64_t kFreeSpaceNeededLow = 75000;
constexpr UserNumber kSysopAccount{1};

std::int64_t freespace(Context& ctx) {
  if (ctx.mail.freespace) return ctx.mail.freespace();
  const auto space = platform::diskspace(".");
  // When the free space cannot be found out it counts as unlimited, so a failed query does not
  // block mail.
  return space ? space->freebytes : INT64_MAX;
}

bool enoughspace(Context& ctx) {
  // One refusal raises the bar: 20000 free bytes are refused, and after that 60000 are refused as
  // well, though they would have passed at first.
  const std::int64_t needed = ctx.mail.lowdisk ? kFreeSpaceNeededLow : kFreeSpaceNeeded;
  if (freespace(ctx) >= needed) return true;
  ctx.term.printboth(
      "Sorry, there isn't enough free disk space to store a new e-mail message.\n\n");
  ctx.mail.lowdisk = true;
  return false;
}

}  // namespace

// Another node's caller learns of the letter at once.
void tellofnewmail(Context& ctx, UserNumber u) {
  if (!hasnodedirectory(ctx) || u == ownmailbox(ctx) || !isonline(ctx, u)) return;
  const std::string notice =
      line::cformat(ctx.texts.itemtext(kNewMailNoticeItem), {ctx.user.record.name}, 400).text;
  appendnodefile(ctx, nodemessagepath(ctx, u), notice);
  ctx.menu.skipad = true;
}

UserNumber chooserecipient(Context& ctx, std::string_view name) {
  UserStore store = callerstore(ctx);
  const StopCheck stop = listingstopkey(ctx.term);
  const UserNumber u =
      name.empty() ? kNoUser : finduser(store, ctx.term, name, FindMode::Name, stop);
  return u > kNoUser ? u : askforuser(store, ctx.term, "", stop);
}

// The letter is written whole under a name of this process's own and only
// then takes its number, in one step that never replaces: two nodes writing
// to one mailbox at once each get a number of their own, and a letter is
// reported saved exactly when it is there.
LetterWrite writeletter(Context& ctx, UserNumber u, HeaderType type, std::int32_t checkamount) {
  // An editor result of 0 returns the default LetterWrite, which is Aborted with letter 0.
  if (editmessage(ctx, "", type, checkamount) == 0) return {};
  const std::string temporary = platform::temporaryname(letterpath(ctx.config, u, 0));
  const int m = savemessage(ctx, temporary, Placement::NewOnly) > 0
                    ? placeletter(ctx.config, u, temporary)
                    : 0;
  if (m > 0) return {LetterWrite::Outcome::Saved, m};
  // Reached when either the save or the move failed; placeletter leaves the temporary file where
  // it is, so it is removed here.
  platform::removefile(temporary);
  ctx.term.printboth("The letter could not be written; nothing was sent.\n\n");
  return {LetterWrite::Outcome::Failed, 0};
}

bool sendmailto(Context& ctx, UserNumber u) {
  UserStore store = callerstore(ctx);
  UserRecord recipient;
  if (u < UserNumber{1} || !loaduser(store, u, recipient)) {
    ctx.term.printtext(kNoSuchAccountItem);
    return false;
  }
  // Letters run from 1 without gaps, so a first free number of 4 means 3 are waiting.
  const int waiting = firstfreeletter(ctx.config, u) - 1;
  const int item =
      waiting == 1 ? kOneWaitingItem : (waiting == 0 ? kNoneWaitingItem : kSomeWaitingItem);
  ctx.term.printtext(item, {recipient.name, waiting});
  if (waiting >= kMailboxLimit) {
    ctx.term.printtext(kMailboxFullItem, {recipient.name, waiting});
    return false;
  }
  if (writeletter(ctx, u, HeaderType::Mail).outcome != LetterWrite::Outcome::Saved) return false;
  tellofnewmail(ctx, u);
  return true;
}

void sendmail(Context& ctx, std::string_view name) {
  if (!enoughspace(ctx)) return;
  const UserNumber u = chooserecipient(ctx, name);
  if (u > kNoUser) sendmailto(ctx, u);
}

void replymail(Context& ctx, UserNumber u) {
  if (enoughspace(ctx)) sendmailto(ctx, u);
}

void sendmailcommand(Context& ctx, const CommandCall& call) {
  sendmail(ctx, line::joinleading(call.first, call.second, call.third));
}

void feedbackcommand(Context& ctx, const CommandCall&) {
  ctx.term.printtext(kFeedbackItem);
  const int m = writeletter(ctx, kSysopAccount, HeaderType::Feedback).letter;
  // Zero stands for an aborted edit as well as a failed save; in both cases there is no letter to
  // copy.
  if (m == 0) return;
  const UserNumber copyto{ctx.config.carboncopyfeedbackto};
  if (copyto <= kNoUser) return;
  copytomailbox(ctx, letterpath(ctx.config, kSysopAccount, m), copyto);
}

}  // namespace board::mail
