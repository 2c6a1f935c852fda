/*
 * Walks the caller through their own mailbox one letter at a time. checkmailcommand picks the
 * starting letter and then alternates between showletter, which displays a letter and acts on a
 * bomb or check in it, and afterletter, which turns a key into the next letter number. The walk
 * ends on number 0, on a missing letter or when the call ends. The mail pointer in the caller's
 * record remembers how far reading has come, and is saved after the walk.
 */
#include <algorithm>
#include <string>

#include "board/mail/lettertop.h"
#include "board/mail/mailbox.h"
#include "board/mail/mailcommands.h"
#include "board/messages/typednumber.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "line/format.h"

namespace board::mail {
namespace {

constexpr int kBombMarkItem = 423;
constexpr int kBombLetterItem = 424;
constexpr int kLetterHeadingItem = 429;
// Used with both signs, so a balance stays within plus or minus 2147483647.
constexpr std::int32_t kCreditsLimit = INT32_MAX;

constexpr std::string_view kReadPrompt =
    "[E] Send e-mail [Msg#] Jump to message\n[P]revious [N]ext [R]eply [D]elete [Q]uit: ";

// Where reading goes after the prompt: a letter number, or the end.
struct NextLetter {
  int k = 0;  // 0: reading ends
};

// An installed bombreader takes over both the display and the removal. The letter must be gone
// afterwards, because showletter reads the same number again.
void showbomb(Context& ctx, int k) {
  if (ctx.mail.bombreader) {
    ctx.mail.bombreader(ctx, k);
    return;
  }
  ctx.term.printtext(kBombLetterItem, {k});
  ctx.term.viewfile(letterpath(ctx.config, ownmailbox(ctx), k), "", line::ViewMode::Foreign);
  deleteletter(ctx, k);
}

void cashcheck(Context& ctx, int k, std::int32_t amount) {
  // Marked first: a check whose line cannot be changed is not paid, or it
  // would pay again at every reading.
  if (!markcheckcashed(ctx.files, letterpath(ctx.config, ownmailbox(ctx), k), amount)) {
    ctx.term.printboth("The check cannot be cashed just now; it stays in the letter.\n\n");
    return;
  }
  std::int32_t& credits = ctx.user.record.credits;
  // Added in 64 bits, then clamped: 2147483000 plus a check for 1000 would overflow 32 bits and
  // becomes 2147483647.
  credits = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{credits} + amount, -kCreditsLimit, kCreditsLimit));
  // Saved at once, not at the end of reading: the letter is already marked as cashed, so a credit
  // lost now would not be paid again.
  UserStore store = callerstore(ctx);
  savecurrent(store);
}

// The single-key prompt after letter k of n; sender 0 is unknown.
NextLetter afterletter(Context& ctx, int k, UserNumber sender) {
  for (;;) {
    // Taken afresh for each prompt, so the range check follows a count changed by a command in
    // between.
    const int n = ctx.mail.cachedcount;
    ctx.term.printboth(kReadPrompt);
    const int typed = ctx.term.getkey();
    if (ctx.term.callended()) return {};
    const int key = typed >= 'A' && typed <= 'Z' ? typed - 'A' + 'a' : typed;
    if (key >= '0' && key <= '9') {
      ctx.term.putboth(static_cast<char>(key));
      // getkey has already consumed the first digit, so it is echoed by hand and put before up to
      // five more. Typing 1 and then 2 gives 12, which is refused when there are only 3 letters.
      const std::string number = std::string(1, static_cast<char>(key)) + ctx.term.inputline(5);
      ctx.term.printboth("\n");
      const auto chosen = typednumber(number);
      if (chosen && *chosen >= 1 && *chosen <= n) return {*chosen};
      ctx.term.printboth("Message number out of range, message numbers are 1 to %d\n\n", {n});
      continue;
    }
    switch (key) {
      case 'd':
        ctx.term.printboth("Delete\n\n");
        deleteletter(ctx, k);
        // Stays on the same number, counting on the next letter having moved into the gap. After
        // deleting the last letter, showletter finds none and reading ends.
        return {k};
      case 'e':
      case 's':
        ctx.term.printboth("E-mail\n\n");
        sendmail(ctx, "");
        continue;
      case 'p':
        ctx.term.printboth("Previous\n\n");
        if (k > 1) return {k - 1};
        ctx.term.printboth("Already at first message\n\n");
        continue;
      case 'q':
        ctx.term.printboth("Quit\n\n");
        return {};
      case 'r':
        ctx.term.printboth("Reply\n\n");
        if (sender > kNoUser)
          replymail(ctx, sender);
        else
          sendmail(ctx, "");
        continue;
      // Every key not handled above means next, Enter included. Going past the last letter ends
      // the reading in showletter.
      default:
        ctx.term.printboth("Next\n\n");
        return {k + 1};
    }
  }
}

// Shows letter k; false when there is none (reading ends).
bool showletter(Context& ctx, int& k, UserNumber& sender) {
  const std::string path = letterpath(ctx.config, ownmailbox(ctx), k);
  const std::optional<LetterTop> top = readlettertop(ctx.files, path);
  if (!top) return false;
  std::int16_t& pointer = ctx.user.record.mailpointer;
  // Moves only when the letter it points at is opened: with the pointer at 2, jumping to letter 5
  // leaves it at 2. The cap keeps it from wrapping to a negative number.
  if (k == pointer) pointer = static_cast<std::int16_t>(std::min(k + 1, int{INT16_MAX}));
  if (isletterbomb(*top, ctx.texts.itemtext(kBombMarkItem))) {
    showbomb(ctx, k);
    // The bomb's number is tried again, so the caller goes straight on to the letter now in its
    // place without a prompt.
    return !ctx.term.callended() && showletter(ctx, k, sender);
  }
  sender = lettersender(*top);
  const std::string heading = line::cformat(ctx.texts.itemtext(kLetterHeadingItem), {k}, 200).text;
  ctx.term.viewfile(path, heading, line::ViewMode::Foreign);
  if (ctx.term.callended()) return false;
  // Cashed after the display; a call that ended during it has returned above, leaving the check
  // unpaid in the letter.
  if (const std::optional<std::int32_t> amount = checkamount(*top)) cashcheck(ctx, k, *amount);
  return true;
}

}  // namespace

void checkmailcommand(Context& ctx, const CommandCall&) {
  const int n = countletters(ctx);
  std::int16_t& pointer = ctx.user.record.mailpointer;
  // With 3 letters, a pointer of 9 becomes 4, which means everything is read, and reading starts
  // at 1; a pointer of 2 starts at 2. In an empty mailbox showletter(1) ends the loop at once.
  if (pointer > n) pointer = static_cast<std::int16_t>(n + 1);
  if (pointer < 1) pointer = 1;
  // Everything read: the mailbox is shown again from the start.
  int k = pointer > n ? 1 : pointer;
  UserNumber sender = kNoUser;
  while (!ctx.term.callended() && showletter(ctx, k, sender)) {
    k = afterletter(ctx, k, sender).k;
    if (k == 0) break;
  }
  UserStore store = callerstore(ctx);
  savecurrent(store);
}

}  // namespace board::mail
