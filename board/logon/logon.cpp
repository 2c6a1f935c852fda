/*
 * Takes a caller from the name prompt into the call. logon loops over askthename, which turns the
 * typed text into a NameAnswer, and passwordaccepted, which checks it. Then come the lock file,
 * the day's limits, the character set, the counters and the log entry, and for a network log-in
 * the exchange itself. ctx.user.usernumber ties the steps together: while it is below 1 the name
 * prompt comes back, and a refused password clears it. Steps report a hangup through callended, so
 * logon tests that before it goes on.
 */
#include "board/logon/logon.h"

#include <algorithm>
#include <string>

#include "board/callwait/statusbar.h"
#include "board/logon/charsetchoice.h"
#include "board/logon/failedlogons.h"
#include "board/logon/lockfile.h"
#include "board/logon/logoff.h"
#include "board/logon/nameinput.h"
#include "board/net/netpeers.h"
#include "board/net/netserve.h"
#include "board/nodes/nodefiles.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/system/version.h"
#include "board/users/secretinput.h"
#include "board/users/usercommands.h"
#include "board/users/userlookup.h"
#include "board/users/userpassword.h"
#include "line/dates.h"
#include "line/textutil.h"
#include "platform/asciitext.h"
#include "platform/dosfile.h"

namespace board {

const char* const kRemoteKeyHelp =
    "  [F2] Chat  [F3] Temp sysop  [F5] Logoff  [F7] Edit user           [F1] Help  ";
const char* const kLocalKeyHelp =
    "  [ALT+X] Exit  [F3] Temp sysop  [F9] Status bar                    [F1] Help  ";

namespace {

constexpr std::size_t kNameLength = 39;
constexpr int kNoNewAccountsItem = 382;
constexpr int kPasswordPromptItem = 386;
constexpr int kAlreadyOnlineItem = 387;  // on another line
constexpr int kLockFileFailedItem = 388;
constexpr int kWrongPasswordItem = 389;
constexpr int kTooManyPasswordsItem = 390;
constexpr int kCallsUsedUpItem = 392;
constexpr int kMinutesUsedUpItem = 393;
constexpr int kNoMinutesLeftItem = 394;
constexpr std::size_t kPasswordLength = 15;
constexpr int kMaxBadPasswords = 5;

// The returned function refers to ctx and must not outlive it.
auto itemfunction(Context& ctx) {
  return [&ctx](int n) { return ctx.texts.itemtext(n); };
}

// Kept in the call state too, so every redraw of the status area shows it.
void showkeyhelp(Context& ctx) {
  ctx.call.keyhelp = ctx.term.locallogon() ? kLocalKeyHelp : kRemoteKeyHelp;
  drawkeyhelp(ctx);
  ctx.console->present();
}

// What the caller typed at the name prompt, and what it asks for.
enum class Entry { NewAccount, Account, Again, Network };

// Starts as Again, so a path that has only printed something returns it unchanged and the prompt
// comes back.
struct NameAnswer {
  Entry entry = Entry::Again;
  UserNumber usernumber;
  std::string password;  // of a network log-in
};

NameAnswer networklogin(std::string_view text) {
  // "QarNet1,<account>,<password>"
  NameAnswer answer;
  answer.entry = Entry::Network;
  // The first eight characters are "QarNet1,". For "QarNet1,12,abc" the rest is "12,abc", which
  // gives account 12 and password "abc". Only the first comma splits, so a password may contain
  // more of them.
  std::string_view rest = text.substr(8);
  const std::size_t comma = rest.find(',');
  auto number = numbertext(rest.substr(0, comma));
  // A missing number or one outside 1 to kMaxUsers leaves usernumber unset, and askthename then
  // refuses the log-in.
  if (number && *number > 0 && *number <= kMaxUsers) answer.usernumber = UserNumber{*number};
  answer.password = comma == std::string_view::npos ? "" : std::string(rest.substr(comma + 1));
  return answer;
}

// Wildcards do not count towards the length a name search needs: "ab*" is too short with 2, "abc*"
// is enough with 3.
std::size_t countplain(std::string_view text) {
  std::size_t n = 0;
  for (char c : text)
    if (c != '*' && c != '?') ++n;
  return n;
}

NameAnswer askthename(Context& ctx) {
  const bool plainword = platform::equalnocase(ctx.config.newuserstring, "new");
  ctx.term.printtext(plainword ? 380 : 381);
  std::string text = inputnameline(ctx.term, kNameLength);
  ctx.term.putboth('\n');
  NameAnswer answer;
  if (platform::equalnocase(text, ctx.config.newuserstring)) {
    answer.entry = Entry::NewAccount;
    return answer;
  }
  // Reached only when the board's word for a new account is a different one, since a match has
  // returned above.
  if (platform::equalnocase(text, "new")) {
    ctx.term.printtext(kNoNewAccountsItem);
    return answer;
  }
  // The fixed words come before the account search, so typing one does not lead to an account of
  // that name.
  if (platform::equalnocase(text, "maintenanceinfo")) {
    maintenanceinfo(ctx);
    return answer;
  }
  if (platform::equalnocase(text, "version")) {
    ctx.term.printboth("%s %s\n\n", {kProgramName, kVersion});
    return answer;
  }
  if (platform::equalnocase(text, "calltimes")) {
    users::callingtimeschartcommand(ctx, menu::CommandCall{});
    return answer;
  }
  // Unlike the words above, the prefix has to match in upper and lower case.
  if (text.compare(0, 8, kNetworkLoginPrefix) == 0) {
    NameAnswer network = networklogin(text);
    // Only a board the sysop lists as a peer may log on for an exchange.
    if (network.usernumber != kNoUser && net::ispeeraccount(ctx.config, network.usernumber.value()))
      return network;
    ctx.log.printtolog("net, refused network log-in for account %d: not a listed peer\n",
                       {network.usernumber.value()});
    return answer;
  }
  auto number = numbertext(text);
  // A number other than 0 goes to finduser however short it is, so "7" is accepted where a
  // two-letter name is not.
  if (countplain(text) > 2 || (number && *number != 0)) {
    UserStore store = callerstore(ctx);
    const UserNumber found =
        finduser(store, ctx.term, text, FindMode::Name, listingstopkey(ctx.term));
    answer.entry = Entry::Account;
    // Without a match the number stays at kNoUser, and the loop in logon asks for a name again.
    answer.usernumber = found > kNoUser ? found : kNoUser;
    return answer;
  }
  if (!text.empty()) ctx.term.printtext(text.find_first_of("*?") != std::string::npos ? 383 : 384);
  return answer;
}

std::string lineword(Context& ctx) {
  if (ctx.term.locallogon()) return "LOCAL";
  return line::cformat("COM%u", {static_cast<int>(ctx.config.comport)}, 16).text;
}

// A wait that still ends the call when the caller hangs up.
void waitwatchingline(Context& ctx, std::int64_t ms) {
  constexpr std::int64_t kStep = 250;
  // A wait of 600 ms runs as 250, 250 and 100, with a look at the line after each part.
  for (std::int64_t left = ms; left > 0 && !ctx.term.callended(); left -= kStep) {
    ctx.clock.sleep(std::min(left, kStep));
    ctx.term.checkkey();
  }
}

// The owner and the sysop learn of guesses at an account when it next logs on.
void reportfailures(Context& ctx, UserNumber account) {
  const FailedLogons counts = readfailedlogons(ctx, account);
  if (counts.sincelogon == 0) return;
  ctx.term.printboth("%d failed logons to this account since its last logon.\n",
                     {counts.sincelogon});
  ctx.log.printtolog("%d failed logons since the last logon\n", {counts.sincelogon});
  // Deleting the counts once they are shown keeps them from being reported twice, and it also ends
  // the waiting time that guesses had built up for the account.
  clearfailedlogons(ctx, account);
}

// Loads the account and checks its password. True when the caller is in.
bool passwordaccepted(Context& ctx, const NameAnswer& answer) {
  UserStore store = callerstore(ctx);
  if (!loaduser(store, ctx.user.usernumber, ctx.user.record)) return false;
  ctx.user.loaded = true;
  ctx.user.syncline();
  if (ctx.term.hooks().refreshstatus) ctx.term.hooks().refreshstatus();

  std::string typed;
  if (answer.entry == Entry::NewAccount) {
    // The account was made in this call; its marker lets it in without a password.
  } else if (ctx.config.autologon > 0) {
    // AutoLogon vouches for the account; no password is asked.
  } else if (answer.entry == Entry::Network) {
    typed = answer.password;
  } else {
    ctx.term.printtext(kPasswordPromptItem);
    typed = inputsecret(ctx.term, kPasswordLength);
  }
  // A caller who hangs up at the password prompt has not guessed wrong.
  if (ctx.term.callended()) {
    ctx.user.usernumber = kNoUser;
    ctx.user.loaded = false;
    return false;
  }
  // Guessing across calls: past ten failures in an hour each try waits longer.
  const bool guessable = answer.entry != Entry::NewAccount && ctx.config.autologon <= 0;
  const UserNumber account = ctx.user.usernumber;
  if (guessable) {
    // The wait comes before the check, so right and wrong passwords are held back alike. A hangup
    // cuts the wait short, but a wrong password is still counted.
    const std::int64_t delay =
        guessdelayms(readfailedlogons(ctx, account), ctx.clock.epochseconds());
    if (delay > 0) waitwatchingline(ctx, delay);
  }
  // When checkpassword sets this, the record is saved, but only after the lock check has let the
  // caller in.
  bool rehashed = false;
  // Only the account this very call made comes in without a password; no
  // marker read from the file ever stands in for one.
  const bool right = ctx.config.autologon > 0 || answer.entry == Entry::NewAccount ||
                     checkpassword(ctx.user.record, typed, rehashed);
  if (right && guessable) reportfailures(ctx, account);
  // A level below 0 shuts the account: even the right password leads to deleted.txt and a hangup,
  // not to another try.
  if (right && ctx.user.record.level >= 0) {
    clearnodefiles(ctx);  // notes and talk left for the account by other nodes
    if (lockallowslogon(ctx, ctx.user.usernumber)) {
      if (rehashed) savecurrent(store);
      return true;
    }
    ctx.term.printtext(kAlreadyOnlineItem);
  } else if (right) {
    ctx.term.viewfile(ctx.config.textdir + "\\deleted.txt", "");
    hangupcall(ctx);
  } else {
    // The pause grows with the wrong passwords of this call: 500 ms while badpasswords is 0, 2500
    // ms when it is 4.
    ctx.clock.sleep(500 * (ctx.logon.badpasswords + 1));
    ctx.term.printtext(kWrongPasswordItem);
    const FailedLogons counts = notefailedlogon(ctx, account, ctx.clock.epochseconds());
    ctx.log.printtolog("Badpassword %s, account %d, %s, %d in the hour\n",
                       {line::shortdate(ctx.clock.local(), itemfunction(ctx)), account.value(),
                        lineword(ctx), counts.inhour});
    // Kept in the logon state and not per account, so trying another account does not start this
    // count again.
    if (++ctx.logon.badpasswords >= kMaxBadPasswords) {
      ctx.term.printtext(kTooManyPasswordsItem);
      hangupcall(ctx);
    }
  }
  // logon goes back for another try after a refusal, so the record must not stay marked as loaded.
  ctx.term.setloggedon(false);
  ctx.user.usernumber = kNoUser;
  ctx.user.loaded = false;
  return false;
}

// Returns nothing: a refusal ends the call, and logon sees that through callended.
void applydayrule(Context& ctx) {
  const DayVerdict verdict =
      dayrule(ctx.user.record, ctx.config, line::longdate(ctx.clock.local(), itemfunction(ctx)));
  switch (verdict.outcome) {
    case DayOutcome::Welcome:
      return;
    case DayOutcome::CallsUsedUp:
      ctx.term.printtext(kCallsUsedUpItem, {verdict.limit});
      break;
    case DayOutcome::NoMinutes:
      ctx.term.printtext(kNoMinutesLeftItem);
      break;
    case DayOutcome::MinutesUsedUp:
      ctx.term.printtext(kMinutesUsedUpItem, {verdict.limit});
      break;
  }
  hangupcall(ctx);
}

}  // namespace

namespace {
// A level outside 0 to 9 has no entry in the table and gets 32000 instead of reading past it.
std::int32_t levellimit(const std::array<std::int16_t, 10>& table, int level) {
  return level >= 0 && level <= 9 ? table[level] : 32000;
}
}  // namespace

// Changes the record as well as judging it. It runs before logon adds to callstoday, so a limit of
// 3 lets three calls in and refuses the fourth. The first call of a new day is not measured
// against the limits at all.
DayVerdict dayrule(UserRecord& u, const Config& config, std::string_view today) {
  // The last 8 characters of today are left out, so two dates are the same day when everything
  // before them agrees. With 8 characters or fewer the length is 0 and every date counts as the
  // same day.
  const std::size_t daylength = today.size() > 8 ? today.size() - 8 : 0;
  const bool sameday = u.lastcalldate.size() >= daylength &&
                       u.lastcalldate.compare(0, daylength, today, 0, daylength) == 0;
  if (!sameday) {
    // A new day: the delayed credits move on and nothing is refused.
    u.credits += u.delayedcredits1;
    // The amounts move up one place, front first: with 10 and 5 waiting, this new day pays out 10
    // and the next one 5. Moving the second before the first is paid would lose the 10.
    u.delayedcredits1 = u.delayedcredits2;
    u.delayedcredits2 = 0;
    u.callstoday = 0;
    if (config.timelimitsrefreshdaily != 0) {
      // A negative count, which means minutes in the caller's favour, is kept over the new day.
      if (u.minutesused > 0) u.minutesused = 0;
    } else {
      // Without the daily refresh used minutes carry over, but only up to this ceiling: a setting
      // of 60 gives 9940.
      const std::int32_t ceiling = 10000 - config.minutesperdaylevel2asread;
      if (u.minutesused > ceiling) u.minutesused = ceiling;
    }
    return {};
  }
  const std::int32_t calls = levellimit(config.callsperdaylevel, u.level);
  if (u.callstoday >= calls) return {DayOutcome::CallsUsedUp, calls};
  const std::int32_t minutes = levellimit(config.minutesperdaylevel, u.level);
  if (u.minutesused >= minutes) {
    // From kSysopLevel up, used-up minutes start again at 0 instead of refusing the call. The
    // limit on calls above has no such exception.
    if (u.level >= kSysopLevel) {
      u.minutesused = 0;
    } else {
      // A limit of 0 or 1 gets the message that is printed without a number.
      return {minutes < 2 ? DayOutcome::NoMinutes : DayOutcome::MinutesUsedUp, minutes};
    }
  }
  return {};
}

// Returns 1 when this call made a new account that got as far as its lock file, else 0.
int logon(Context& ctx) {
  ctx.logon.networklogin = false;
  showkeyhelp(ctx);
  ctx.term.viewfile(ctx.config.textdir + "\\logon.txt", "");

  NameAnswer answer;
  for (;;) {
    if (ctx.term.callended()) return 0;
    ctx.term.setloggedon(false);
    // Set again on every round: with autologon at 0 a refused caller gets the name prompt, while a
    // positive value skips it.
    ctx.user.usernumber = UserNumber{ctx.config.autologon};
    while (ctx.user.usernumber < UserNumber{1} && !ctx.term.callended()) {
      ctx.logon.networklogin = false;
      answer = askthename(ctx);
      if (answer.entry == Entry::NewAccount) {
        ctx.user.usernumber = newuser(ctx);
        ctx.logon.newaccount = true;
        if (ctx.term.callended()) return 0;
      } else if (answer.entry == Entry::Account || answer.entry == Entry::Network) {
        ctx.logon.networklogin = answer.entry == Entry::Network;
        ctx.user.usernumber = answer.usernumber;
      }
    }
    if (ctx.term.callended()) return 0;
    if (passwordaccepted(ctx, answer)) break;
  }

  ctx.term.setloggedon(true);
  // lockallowslogon only looked at the lock. Another node may have taken the account since, and
  // the flock in writelockfile decides between the two.
  if (ctx.config.multiline != 0 && !writelockfile(ctx)) {
    ctx.term.printtext(kLockFileFailedItem, {lockfilepath(ctx, ctx.user.usernumber)});
    ctx.term.setloggedon(false);
    ctx.user.usernumber = kNoUser;
    hangupcall(ctx);
    return 0;
  }
  UserRecord& u = ctx.user.record;
  int created = 0;
  if (answer.entry == Entry::NewAccount) {
    u.calls = 0;
    ctx.log.printtolog("new user\n");
    created = 1;
  }
  ctx.logon.startofcalldate = line::longdate(ctx.clock.local(), itemfunction(ctx)).substr(0, 20);
  applydayrule(ctx);
  if (ctx.term.callended()) return created;
  // Asked after the day rule, so a caller who is turned away does not have to answer the question
  // first.
  choosecharset(ctx);
  if (ctx.term.callended()) return created;

  // Counted only here, so a logon that was refused or dropped before does not use up one of the
  // day's calls.
  ++u.callstoday;
  if (ctx.config.multiline != 0) ctx.system.reloadatlogon();
  if (auto number = ctx.system.addcallnumber()) ctx.run.callnumber = *number;
  // Account 1 gets level 9 at each logon, but only after the level in its record has gone through
  // the password check and the day rule.
  if (ctx.user.usernumber == UserNumber{1}) u.level = 9;
  ++u.calls;
  // passwordaccepted has called this before, but the record has changed since.
  ctx.user.syncline();

  const std::string date = line::shortdate(ctx.clock.local(), itemfunction(ctx));
  if (ctx.term.locallogon())
    ctx.log.printtolog("logon  %-20.20s, %s, LOCAL\n", {u.name, date});
  else
    ctx.log.printtolog(
        "logon  %-20.20s, %s, COM%u, %ld BAUD\n",
        {u.name, date, static_cast<int>(ctx.config.comport), ctx.logon.connectspeed});
  ctx.log.flushlog();
  if (ctx.term.hooks().refreshstatus) ctx.term.hooks().refreshstatus();

  if (ctx.logon.networklogin) {
    // The exchange is the whole purpose of a network log-in, so the call ends as soon as it
    // returns.
    net::serveexchange(ctx);
    ctx.term.endcall(line::CallEnd::LoggedOff);
  }
  return created;
}

}  // namespace board
