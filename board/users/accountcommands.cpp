// The caller's own account: changing the password and seeing the record.
#include "board/menu/builtinvariables.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/users/preferenceseditor.h"
#include "board/users/secretinput.h"
#include "board/users/usercommands.h"
#include "board/users/userpassword.h"
#include "board/users/userview.h"
#include "line/textutil.h"
#include "platform/asciitext.h"

namespace board::users {
namespace {

// Lets callers change their own password, edit their preferences and view their record, working on
// the user record held in the context. The password change goes from proving the old one, through
// a new one typed twice, to setting, saving and logging it, and stops early if a step fails or the
// call ends. The preference commands hand over to a shared editor, and the view only prints.
constexpr int kOldPasswordItem = 498, kWrongPasswordItem = 499, kNewPasswordItem = 500;
constexpr int kTooShortItem = 495, kAgainItem = 496, kDifferItem = 497;
constexpr int kCallMinutesItem = 544, kMinutesLeftItem = 545;
constexpr std::size_t kShortest = 3;

bool ended(const Context& ctx) {
  return ctx.term.callended();
}

// Compares only the leading significant characters and ignores case, so "Secret" and "SECRET"
// count as the same entry.
bool samepassword(std::string_view a, std::string_view b) {
  return platform::equalnocase(a.substr(0, kPasswordSignificant),
                               b.substr(0, kPasswordSignificant));
}

}  // namespace

void changepasswordcommand(Context& ctx, const CommandCall&) {
  UserRecord& user = ctx.user.record;
  ctx.term.printtext(kOldPasswordItem);
  const std::string old = inputsecret(ctx.term, kPasswordSignificant);
  // The call can end during any prompt, so each input is followed by this test before its text is
  // used.
  if (ended(ctx)) return;
  bool rehashed = false;
  if (!checkpassword(user, old, rehashed)) {
    ctx.term.printtext(kWrongPasswordItem);
    return;
  }
  std::string fresh;
  // There is no limit on tries: the loop ends with a matching pair or with the call. A short or
  // differing entry asks for the new password again, not the old one.
  for (;;) {
    ctx.term.printtext(kNewPasswordItem);
    fresh = inputsecret(ctx.term, kPasswordSignificant);
    if (ended(ctx)) return;
    if (fresh.size() < kShortest) {
      ctx.term.printtext(kTooShortItem);
      continue;
    }
    ctx.term.printtext(kAgainItem);
    const std::string again = inputsecret(ctx.term, kPasswordSignificant);
    if (ended(ctx)) return;
    if (samepassword(fresh, again)) break;
    ctx.term.printtext(kDifferItem);
    ctx.term.printboth("\n");
  }
  // On failure the function returns before the save and the log line.
  if (!setpassword(user, fresh)) {
    ctx.term.criticalerror("The new password could not be stored; the old one stays.\n");
    return;
  }
  UserStore store = callerstore(ctx);
  savecurrent(store);
  ctx.log.printtolog("changed password\n");
}

void userpreferencescommand(Context& ctx, const CommandCall&) {
  editpreferences(ctx, false);
}

void zapstatsnewusercommand(Context& ctx, const CommandCall&) {
  editpreferences(ctx, true);
}

void viewyourselfcommand(Context& ctx, const CommandCall&) {
  const UserRecord& user = ctx.user.record;
  ctx.term.printdata(user.name);
  ctx.term.printboth("\n");
  for (int field = 1; field <= kInfoFields; ++field) {
    // Fields 1 to 3 are always shown; a later one needs a non-empty entry in the configuration,
    // which counts from 0, so field 4 looks at userinfo[3].
    if (field > 3 && ctx.config.userinfo[static_cast<std::size_t>(field - 1)].empty()) continue;
    printfield(ctx, user, field);
  }
  printstatistics(ctx, user);
  // Fetched once, so both lines below come from the same reading.
  const menu::CallMinutes minutes = menu::callminutes(ctx);
  ctx.term.printtext(kCallMinutesItem, {static_cast<long long>(minutes.online)});
  ctx.term.printtext(kMinutesLeftItem, {static_cast<long long>(minutes.left)});
  ctx.term.printboth("\n");
}

}  // namespace board::users
