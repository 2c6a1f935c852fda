// Listing all users, and searching them by text or by a number field.
#include <optional>

#include "board/menu/variablevalue.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/users/dailyminutes.h"
#include "board/users/usercommands.h"
#include "board/users/usersummary.h"
#include "platform/asciitext.h"

namespace board::users {
namespace {

constexpr int kListHeadingItem = 582, kListLineItem = 583, kListTotalItem = 584,
              kListRichestItem = 585;
constexpr int kSearchPromptItem = 568;
// Longest search text the caller may type.
constexpr std::size_t kSearchLength = 30;
// Items 573 to 580 belong to fields 1 to 8 in order, so the eight texts must stay consecutive.
constexpr int kFieldChoiceHeadingItem = 569, kFieldPromptItem = 570, kValuePromptItem = 571,
              kValueRangeItem = 572, kFirstFieldItem = 573, kNoneFoundItem = 581,
              kDirectionPromptItem = 586;
// Nine characters hold at most 999999999, which fits 32 bits.
constexpr std::size_t kValueLength = 9;

// A digit key, echoed; 0 for any other key.
int digitkey(Context& ctx) {
  const int key = ctx.term.getkey();
  if (key < '0' || key > '9') {
    ctx.term.printboth("\n");
    return 0;
  }
  ctx.term.printboth("%c\n", {static_cast<char>(key)});
  // A typed 0 gives the same result as a key that is no digit, so a menu read through this must
  // number its choices from 1.
  return key - '0';
}

// The value of field (1 .. 8) that the number search tests; none when the
// user has no such value.
std::optional<std::int64_t> fieldvalue(Context& ctx, const UserSummary& user, int field) {
  switch (field) {
    case 1:
      return user.level;
    case 2:
      return user.credits;
    case 3:
      return user.calls;
    case 4:
      return user.posts;
    case 5:
      return user.charsposted;
    case 6:
      // Calls the board has taken since this user's last one: 5000 now and 4980 then gives 20. The
      // subtraction is done in 64 bits so it cannot overflow.
      return std::int64_t{ctx.system.sysinfo.callnumber} - user.lastcallnumber;
    case 7:
      // Minutes left: 60 allowed and 45 used gives 15, and the value goes below zero when more was
      // used than the level allows.
      return std::int64_t{dailyminutes(ctx.config, user.level)} - user.minutesused;
    default: {
      // Reached for field 8. A leading number of 0 counts as no value, so such a user matches
      // neither direction, not even "at most 100".
      const std::int64_t n = menu::leadingnumber(user.field2);
      if (n == 0) return std::nullopt;
      return n;
    }
  }
}

}  // namespace

void listuserscommand(Context& ctx, const CommandCall&) {
  UserStore store = callerstore(ctx);
  const StopCheck stop = listingstopkey(ctx.term);
  bool stopped = false;
  // Users with a negative level are left out. A stop during the gathering sets stopped, and the
  // loop below then prints no lines.
  const auto users = gatherusers(
      store, [](const UserSummary& u) { return u.level >= 0; }, stop, stopped);
  ctx.term.printtext(kListHeadingItem, {ctx.config.userinfo[0], ctx.config.userinfo[1]});
  std::int64_t total = 0;
  // Points into users, which must therefore stay unchanged until the last item is printed.
  const UserSummary* richest = nullptr;
  for (const UserSummary& u : users) {
    if (stopped || stop()) {
      stopped = true;
      break;
    }
    ctx.term.printtext(kListLineItem,
                       {u.number.value(), ctx.term.foreignfield(u.name), u.level, u.calls,
                        ctx.term.foreignfield(u.field1), ctx.term.foreignfield(u.field2)});
    // Users at kSysopLevel or above are listed, but their credits enter neither the total nor the
    // search for the richest. On a tie the lower place in the list wins, since only a larger sum
    // replaces it.
    if (u.level < kSysopLevel) {
      total += u.credits;
      if (richest == nullptr || u.credits > richest->credits) richest = &u;
    }
  }
  ctx.term.printboth("\n");
  // After a stop the sums cover only part of the users, so they are not shown.
  if (stopped) return;
  ctx.term.printtext(kListTotalItem, {static_cast<long long>(total)});
  if (richest != nullptr)
    ctx.term.printtext(kListRichestItem, {richest->number.value(), richest->credits});
}

void userlogbystringcommand(Context& ctx, const CommandCall& call) {
  UserStore store = callerstore(ctx);
  // The search reads the file, so the caller's record is saved first to be found with its present
  // values.
  savecurrent(store);
  std::string text(platform::firstword(call.first));
  for (;;) {
    if (text.empty()) {
      ctx.term.printtext(kSearchPromptItem);
      text = ctx.term.inputline(kSearchLength);
      if (text.empty() || ctx.term.callended()) return;
    }
    finduser(store, ctx.term, text, FindMode::AnyField, listingstopkey(ctx.term),
             ctx.config.userinfo[0]);
    // Emptying the text makes the next round prompt, so the word given with the command is
    // searched only once. The loop ends at an empty answer or when the call ends.
    text.clear();
  }
}

void userlogbynumbercommand(Context& ctx, const CommandCall&) {
  ctx.term.printtext(kFieldChoiceHeadingItem, {ctx.config.userinfo[1]});
  ctx.term.printtext(kFieldPromptItem);
  const int field = digitkey(ctx);
  // 9, 0 and keys that are no digits leave the command without a message.
  if (field < 1 || field > 8) return;
  ctx.term.printtext(kDirectionPromptItem);
  const int direction = digitkey(ctx);
  if (direction != 1 && direction != 2) return;
  const bool atmost = direction == 1;
  ctx.term.printtext(kValuePromptItem);
  const std::string typed = ctx.term.inputline(kValueLength);
  const std::int64_t value = menu::leadingnumber32(typed);
  // Level and posts are stored as 16-bit numbers, so a limit outside this range is refused for
  // these two fields.
  if ((field == 1 || field == 4) && (value < -32766 || value > 32766)) {
    ctx.term.printtext(kValueRangeItem);
    return;
  }
  UserStore store = callerstore(ctx);
  const StopCheck stop = listingstopkey(ctx.term);
  bool stopped = false;
  const auto users = gatherusers(
      store,
      [&](const UserSummary& u) {
        const auto v = fieldvalue(ctx, u, field);
        // The test for a value comes before it is read. With a limit of 50, a level of 50 matches
        // in both directions.
        return v && (atmost ? *v <= value : *v >= value);
      },
      stop, stopped);
  // Field 3 gives 573 + 3 - 1 = 575.
  const int item = kFirstFieldItem + field - 1;
  for (std::size_t i = 0; i < users.size(); ++i) {
    const UserSummary& u = users[i];
    // The first match is printed without asking; a stop key takes effect from the second on.
    // Matches gathered before a stopped scan are still shown.
    if (i > 0 && stop()) break;
    const auto v = fieldvalue(ctx, u, field);
    // Field 8 is shown as the user's whole text under its configured label, not just the number
    // that was compared.
    if (field == 8)
      ctx.term.printtext(item, {u.number.value(), ctx.term.foreignfield(u.name),
                                ctx.config.userinfo[1], ctx.term.foreignfield(u.field2)});
    else
      ctx.term.printtext(item, {u.number.value(), ctx.term.foreignfield(u.name),
                                static_cast<long long>(v.value_or(0))});
  }
  if (users.empty())
    ctx.term.printtext(kNoneFoundItem);
  else
    ctx.term.printboth("\n");
}

}  // namespace board::users
