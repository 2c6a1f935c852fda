/*
 * Works out how many minutes a user has left today and lets the sysop change that. Time is given
 * by lowering the minutes used, so the daily allowance of the user's level stays as it is.
 */
#include "board/sysop/timecommands.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/users/useredit.h"
#include "board/users/userlookup.h"

namespace board {
namespace {

constexpr int kMinutesLeftItem = 284;
constexpr int kAddMinutesItem = 285;
constexpr std::size_t kMinutesTyped = 8;

std::string_view firstword(std::string_view text) {
  return text.substr(0, text.find(' '));
}

}  // namespace

std::int32_t minutesleftoday(const Config& config, const UserRecord& user) {
  const auto last = static_cast<int>(config.minutesperdaylevel.size()) - 1;
  // A level outside the table takes the nearest entry. The result may be negative: 60 minutes
  // allowed and 75 used give -15.
  const int level = std::clamp(static_cast<int>(user.level), 0, last);
  return config.minutesperdaylevel[static_cast<std::size_t>(level)] - user.minutesused;
}

void sysopaddtimecommand(Context& ctx, const menu::CommandCall& call) {
  UserStore store = callerstore(ctx);
  const UserNumber number =
      askforuser(store, ctx.term, firstword(call.first), listingstopkey(ctx.term));
  if (number <= kNoUser) return;
  borrowrecord(store, number, [&] {
    UserRecord& user = store.current;
    ctx.term.printboth("#%d %s\n", {number.value(), user.name});
    ctx.term.printtext(kMinutesLeftItem, {static_cast<int>(minutesleftoday(ctx.config, user))});
    ctx.term.printboth("\n");
    const std::string typed = ctx.term.prompt(ctx.texts.itemtext(kAddMinutesItem), kMinutesTyped);
    if (!typed.empty()) {
      // A positive number gives time (fewer minutes used), a negative one takes it.
      const long given = std::strtol(typed.c_str(), nullptr, 10);
      // With 50 minutes used, typing 20 leaves 30 and typing -20 makes it 70. The result may drop
      // below zero, which gives more than the daily allowance. Text without a leading number
      // parses as 0 and changes nothing.
      const long used = std::clamp<long>(user.minutesused - given, INT32_MIN, INT32_MAX);
      user.minutesused = static_cast<std::int32_t>(used);
    }
    ctx.term.printboth("\n");
  });
  ctx.user.syncline();
}

}  // namespace board
