// Seeing another user's record: the public part for callers, all of it for
// the sysop.
#include <string>

#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/users/dailyminutes.h"
#include "board/users/usercommands.h"
#include "board/users/userlookup.h"
#include "board/users/userview.h"

namespace board::users {
namespace {

constexpr int kMinutesLeftItem = 547, kDelayedCreditsItem = 548, kAccessFlagsItem = 549;

// The chosen user's record, read after the caller's own was saved so the
// caller sees what this call has changed. kNoUser when nobody was chosen.
UserNumber chooseuser(Context& ctx, std::string_view text, UserRecord& user) {
  UserStore store = callerstore(ctx);
  savecurrent(store);
  const UserNumber number = askforuser(store, ctx.term, text, listingstopkey(ctx.term));
  if (number <= kNoUser || !loaduser(store, number, user)) return kNoUser;
  return number;
}

void printheading(Context& ctx, UserNumber number, const UserRecord& user) {
  ctx.term.printboth("%d-", {number.value()});
  ctx.term.printdata(ctx.term.foreignfield(user.name));
  ctx.term.printboth("\n");
  printfield(ctx, user, 1);
  printfield(ctx, user, 2);
}

}  // namespace

void viewusercommand(Context& ctx, const CommandCall& call) {
  std::string text(call.first);
  if (!call.second.empty()) text += " " + std::string(call.second);
  UserRecord user;
  const UserNumber number = chooseuser(ctx, text, user);
  if (number == kNoUser) return;
  printheading(ctx, number, user);
  printstatistics(ctx, user);
  ctx.term.printboth("\n");
}

// The password is never shown, not even on the local screen: only its hash is kept.
void sysopviewusercommand(Context& ctx, const CommandCall& call) {
  UserRecord user;
  const UserNumber number = chooseuser(ctx, call.first, user);
  if (number == kNoUser) return;
  printheading(ctx, number, user);
  for (int field = 3; field <= kInfoFields; ++field) printfield(ctx, user, field);
  ctx.term.printtext(
      kMinutesLeftItem,
      {static_cast<long long>(dailyminutes(ctx.config, user.level)) - user.minutesused});
  ctx.term.printtext(kDelayedCreditsItem,
                     {static_cast<long long>(user.delayedcredits1) + user.delayedcredits2});
  ctx.term.printtext(kAccessFlagsItem, {user.accessflags});
  printstatistics(ctx, user);
  ctx.term.printboth("\n");
}

}  // namespace board::users
