// The sysop's commands over other users' records: the user editor, deleting
// a user and setting everybody's minutes for today.
#include <string>
#include <vector>

#include "board/menu/variablevalue.h"
#include "board/sysop/remotecheck.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/users/dailyminutes.h"
#include "board/users/preferenceseditor.h"
#include "board/users/usercommands.h"
#include "board/users/useredit.h"
#include "board/users/userlookup.h"
#include "line/joinwords.h"

namespace board::users {
namespace {

constexpr int kAboveYouItem = 541, kDeletedNameItem = 542, kDeletedLevelItem = 543;
// Compared with ">", so deleting a user of level 8 or higher needs the remote sysop password.
constexpr int kGuardedLevel = 7;
constexpr std::size_t kMinutesLength = 8, kLevelLength = 2;

// One line of the closing list, kept until the file is closed and printing can start.
struct TimeLine {
  int number;
  std::string name;
  std::int64_t left;
};

// Every record of the level (any level for 0) gets minutes left today; one
// exclusive open, no key awaited while it is held.
std::vector<TimeLine> settimeleft(Context& ctx, std::int64_t minutes, int level) {
  std::vector<TimeLine> changed;
  UserStore store = callerstore(ctx);
  // Done before the exclusive open, so the scan reads the caller's record with what this call has
  // changed.
  savecurrent(store);
  line::TrackedStream file = openforupdate(store);
  if (file == nullptr) return changed;
  const StopCheck stop = listingstopkey(ctx.term);
  const UserNumber end = scanend(store);
  // A stop key ends the scan between records; those already written keep their new minutes.
  for (UserNumber number{1}; number < end && !stop(); ++number) {
    UserRecord user;
    if (!readrecord(file, number, user)) break;
    // Negative levels are skipped even when 0 asks for all levels.
    if (user.level < 0 || (level != 0 && user.level != level)) continue;
    const std::int64_t daily = dailyminutes(ctx.config, user.level);
    // With 60 minutes a day, 45 to be left is stored as 15 used. More than the daily amount gives
    // a negative figure, and the clamp keeps the result within the field.
    user.minutesused =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(daily - minutes, INT32_MIN, INT32_MAX));
    if (!writerecord(file, number, user)) break;
    // Computed back from the stored value, so the list shows what the record really holds after
    // clamping.
    changed.push_back({number.value(), user.name, daily - user.minutesused});
  }
  // The exclusive open ends here, before loaduser goes to the file again.
  file.close();
  // The caller's own record may be among them; the call goes on with the stored one.
  UserRecord stored;
  if (loaduser(store, ctx.user.usernumber, stored)) ctx.user.record = std::move(stored);
  ctx.user.syncline();
  return changed;
}

}  // namespace

void sysopeditusercommand(Context& ctx, const CommandCall& call) {
  edituser(ctx, EditMode::Sysop, line::joinleading(call.first, call.second, {}));
}

// Deletes the chosen user after two hurdles: the record must not be above the sysop's own level,
// and above level 7 the remote sysop password is needed. The same level is allowed.
void sysopdeleteusercommand(Context& ctx, const CommandCall& call) {
  UserStore store = callerstore(ctx);
  savecurrent(store);
  const UserNumber number = askforuser(
      store, ctx.term, line::joinleading(call.first, call.second, {}), listingstopkey(ctx.term));
  UserRecord user;
  if (number <= kNoUser || !loaduser(store, number, user)) return;
  if (user.level > ctx.user.record.level) {
    ctx.term.printtext(kAboveYouItem);
    return;
  }
  if (user.level > kGuardedLevel && !remotesysopcheck(ctx)) return;
  // The name and level come from the copy read earlier, before the record is deleted.
  ctx.term.printtext(kDeletedNameItem, {user.name});
  ctx.term.printtext(kDeletedLevelItem, {user.level});
  deleteuser(store, number);
}

void sysopsettimeleftcommand(Context& ctx, const CommandCall&) {
  if (!remotesysopcheck(ctx)) return;
  line::Terminal& term = ctx.term;
  term.printboth("This function sets the time remaining for >all< users of\n");
  term.printboth("    a given access level or all access levels.\n\n");
  const std::int64_t minutes = menu::leadingnumber(
      term.prompt("Set time remaining (press return to abort) in minutes: ", kMinutesLength));
  // 0 serves as the abort answer, so this command cannot set exactly 0 minutes.
  if (minutes == 0) return;
  const int level = menu::leadingnumber16(
      term.prompt("For users with access level (0 = all access levels): ", kLevelLength));
  term.printboth("\n");
  term.printboth("Press [Space] to stop\n\n    Name           Minutes remaining\n\n");
  for (const TimeLine& line : settimeleft(ctx, minutes, level))
    term.printboth("%-3d %-14.14s %-7ld\n", {line.number, line.name, line.left});
}

}  // namespace board::users
