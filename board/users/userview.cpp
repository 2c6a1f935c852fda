/*
 * Prints parts of a user record on the caller's terminal: one labelled information field, or the
 * statistics through text items 550 to 554.
 */
#include "board/users/userview.h"

#include "board/system/context.h"

namespace board::users {
namespace {

constexpr int kLevelItem = 550, kCreditsItem = 551, kCallsItem = 552, kPostsItem = 553,
              kLastCallItem = 554;

}  // namespace

void printfield(Context& ctx, const UserRecord& user, int field) {
  // Fields count from 1 and both arrays from 0, so field 1 reads index 0; a field of 0 would wrap
  // to a huge index.
  const auto at = static_cast<std::size_t>(field - 1);
  ctx.term.printboth("%s: %s\n",
                     {ctx.config.userinfo[at], ctx.term.foreignfield(user.userinfo[at])});
}

void printstatistics(Context& ctx, const UserRecord& user) {
  ctx.term.printtext(kLevelItem, {user.level});
  ctx.term.printtext(kCreditsItem, {user.credits});
  ctx.term.printtext(kCallsItem, {user.calls});
  ctx.term.printtext(kPostsItem, {user.posts, user.charsposted});
  ctx.term.printtext(kLastCallItem, {user.lastcalldate});
}

}  // namespace board::users
