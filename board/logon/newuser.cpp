// Creating an account: the new-user menus, name and password, the choice of
// an account number (a fresh one, or the oldest idle account when the board
// is full) and the rule that account 1 is made only at the console.
#include <string>

#include "board/logon/logoff.h"
#include "board/logon/logon.h"
#include "board/mail/mailbox.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/users/blacklist.h"
#include "board/users/newuserdialogue.h"
#include "line/format.h"
#include "platform/asciitext.h"
#include "platform/dosfile.h"

namespace board {
namespace {

constexpr int kNeverCalledItem = 396;  // the last-call date of a new account
constexpr int kNameTakenItem = 400;
constexpr int kUserListFullItem = 401;
constexpr int kWelcomeItem = 402;  // the new account number and password
constexpr int kAccountOneMadeItem = 404;
constexpr const char* kAccountOneRemote =
    "Unable to create this account remotely.\n"
    "The next account will be account 1, which can only be created locally.\n"
    "This would typically happen if the BBS is put online before the sysop\n"
    "has made an account for himself.\n\n";

void newaccountdefaults(Context& ctx, UserRecord& u) {
  u = UserRecord{};
  u.rows = ctx.term.locallogon() ? 20 : 24;
  u.level = ctx.config.newuserlevel;
  u.credits = ctx.config.newusercredits;
  u.calls = -1;  // marks an account that has not finished its first logon
  u.lastcallnumber = ctx.system.sysinfo.callnumber;
  u.lastcalldate = std::string(ctx.texts.itemtext(kNeverCalledItem));
  while (!u.lastcalldate.empty() &&
         (u.lastcalldate.back() == '\n' || u.lastcalldate.back() == '\r'))
    u.lastcalldate.pop_back();
  u.minutesused = -static_cast<std::int32_t>(ctx.config.newuserbonustime);
}

void runmenuifany(Context& ctx, std::string_view name) {
  if (ctx.runnestedmenu) ctx.runnestedmenu(name);
}

// The idle account that a full board gives to a new caller: the highest reuse
// age among accounts below level 3. A same-named account with calls refuses
// the name instead (returns -1).
int reusecandidate(Context& ctx, const std::string& name) {
  UserStore store = callerstore(ctx);
  line::TrackedStream f = openforreading(store);
  if (f == nullptr) return 0;
  int best = 0;
  std::int64_t bestage = -1;
  const UserNumber end = scanend(store);
  UserRecord other;
  for (UserNumber n{1}; n < end; ++n) {
    if (!readrecord(f, n, other)) break;
    if (other.calls > 1 && platform::equalnocase(other.name, name)) {
      f.close();
      ctx.term.printtext(kNameTakenItem, {n.value()});
      return -1;
    }
    std::int64_t age = std::int64_t{ctx.system.sysinfo.callnumber} - other.lastcallnumber;
    if (other.calls > 1) age /= 2;
    if (other.calls > 9) age /= 2;
    if (other.level > 1) age /= 4;
    if (other.level < 3 && age > bestage) {
      bestage = age;
      best = n.value();
    }
  }
  return best;
}

}  // namespace

UserNumber newuser(Context& ctx) {
  ctx.term.setloggedon(false);
  ctx.user.usernumber = kNoUser;
  UserRecord& u = ctx.user.record;
  newaccountdefaults(ctx, u);
  ctx.user.loaded = true;
  ctx.user.syncline();

  runmenuifany(ctx, "newuser1.mnu");
  if (ctx.term.callended()) return kNoUser;
  ctx.term.setloggedon(true);
  ctx.term.viewfile(ctx.config.textdir + "\\newuser.txt", "");
  ctx.term.setloggedon(false);

  UserStore store = callerstore(ctx);
  NameRules rules{std::string(kBlacklistFile), [&ctx] { hangupcall(ctx); }};
  int reuse = 0;
  for (;;) {
    newaccountdefaults(ctx, u);
    if (!enternameandpassword(store, ctx.term, u, rules)) {
      hangupcall(ctx);
      return kNoUser;
    }
    rereadsysinfo(ctx);
    reuse = reusecandidate(ctx, u.name);
    if (reuse >= 0) break;
  }

  // The number is fixed inside one locked cycle of SYSINFO.TXT. Account 1 is
  // the sysop's: a remote caller may not take it, and the number stays free.
  std::int32_t number = 0;
  bool refused = false;
  const bool local = ctx.term.locallogon();
  const std::int32_t maxusers = ctx.config.maxusers;
  ctx.system.updatesysinfo([&](SysInfo& info) {
    if (info.nextuser == 1 && !local) {
      refused = true;
      return;
    }
    if (info.nextuser < maxusers) {
      number = info.nextuser;
      ++info.nextuser;
    } else {
      number = reuse;
    }
    ++info.newusers;
  });
  ctx.term.setloggedon(true);
  if (refused) {
    ctx.term.printboth(kAccountOneRemote);
    ctx.log.printtolog("attempt to remotely log on as new to account #1 was disallowed\n");
    ctx.term.setloggedon(false);
    hangupcall(ctx);
    return kNoUser;
  }
  if (number <= 0) {
    ctx.term.printtext(kUserListFullItem);
    hangupcall(ctx);
    return kNoUser;
  }
  const UserNumber account{number};
  mail::clearmailbox(ctx.config, account);
  ctx.user.usernumber = account;
  ctx.user.syncline();
  // The password was just typed twice; it is not shown again on either screen.
  ctx.term.printtext(kWelcomeItem, {number, std::string("the one you typed")});

  runmenuifany(ctx, "newuser2.mnu");
  // A caller who hangs up here is saved by the exit handler, as later in the call.
  if (ctx.term.callended()) return account;
  savecurrent(store);
  ctx.user.loaded = false;

  if (account == UserNumber{1}) {
    ctx.logon.accountonemade = true;
    ctx.term.printtext(kAccountOneMadeItem);
    ctx.term.waitlocalkey();
  }
  return account;
}

}  // namespace board
