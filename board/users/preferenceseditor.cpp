#include "board/users/preferenceseditor.h"

#include <cctype>

#include "board/callerstore.h"
#include "board/menu/variablevalue.h"
#include "board/users/blacklist.h"
#include "board/users/userlookup.h"
#include "line/foreigntext.h"
#include "line/textutil.h"

namespace board::users {
namespace {

constexpr int kNamePromptItem = 491, kNameIsNumberItem = 492, kNameTooShortItem = 493,
              kNameHasControlItem = 780;
constexpr int kNameLineItem = 503, kAnsiItem = 510, kStopAfterItem = 511, kReadOneOldItem = 512,
              kRowsItem = 513, kNewUserCloseItem = 514, kCloseItem1 = 515, kCloseItem2 = 516,
              kChoiceItem = 517, kBlacklistedItem = 518, kStopAfterAskItem = 521,
              kReadOneOldAskItem = 522, kRowsPromptItem = 523, kSavedItem = 524,
              kUnchangedItem = 525, kAbortItem = 526;
constexpr std::size_t kNameLength = 39, kFieldLength = 30, kRowsLength = 4;
constexpr int kFewestRows = 4;
constexpr int kNoPausing = -32000;

const char* yesno(bool on) {
  return on ? "Yes" : "No ";
}

const std::string& label(const Context& ctx, int field) {
  return ctx.config.userinfo[static_cast<std::size_t>(field - 1)];
}

// Fields 1 to 3 are always there; the others only when the board asks for them.
bool fieldshown(const Context& ctx, int field) {
  return field <= 3 || !label(ctx, field).empty();
}

void showscreen(Context& ctx, const UserRecord& user, bool newuser) {
  line::Terminal& term = ctx.term;
  if (!user.title.empty()) term.printboth("[%%] Erase title  ");
  if (!user.surname.empty()) term.printboth("[^] Erase surname  ");
  term.printtext(kNameLineItem, {user.name});
  term.printtext(kAnsiItem, {yesno((user.flags & kFlagAnsi) != 0)});
  term.printtext(kStopAfterItem, {yesno(user.stopaftermessage != 0)});
  term.printtext(kReadOneOldItem, {yesno(user.readoneold != 0)});
  term.printtext(kRowsItem, {user.rows, user.rows == 0 ? " (no automatic pause)" : ""});
  term.printboth("[#] Editor: %s\n",
                 {(user.flags & kFlagFullScreenEditor) != 0 ? "Full Screen Editor (requires ANSI)"
                                                            : "Line Editor"});
  for (int field = 1; field <= kInfoFields; ++field) {
    if (label(ctx, field).empty()) continue;
    term.printboth("[%d] %s: %s\n",
                   {field, label(ctx, field), user.userinfo[static_cast<std::size_t>(field - 1)]});
  }
  term.printboth("\n");
  if (newuser) {
    term.printtext(kNewUserCloseItem);
  } else {
    term.printtext(kCloseItem1);
    term.printtext(kCloseItem2);
  }
  term.printboth("\n");
}

// A new name nobody else has and the list allows; the old one on an empty answer.
void changename(Context& ctx, UserRecord& user) {
  UserStore store = callerstore(ctx);
  for (;;) {
    ctx.term.printtext(kNamePromptItem);
    std::string name = ctx.term.inputline(kNameLength);
    if (name.empty() || ctx.term.callended()) return;
    if (line::holdscontrol(name)) {
      ctx.term.printtext(kNameHasControlItem);
    } else if (numbertext(name)) {
      ctx.term.printtext(kNameIsNumberItem);
    } else if (name.size() < 3) {
      ctx.term.printtext(kNameTooShortItem);
    } else if (blacklisted(ctx.files, kBlacklistFile, name)) {
      ctx.term.printtext(kBlacklistedItem);
    } else if (!nametaken(store, ctx.term, name)) {
      line::capname(name);
      user.name = name;
      return;
    }
  }
}

bool askflag(Context& ctx, int item) {
  ctx.term.printtext(item);
  return ctx.term.askyesno() != 0;
}

// Acts on one key; false when it is no key of the screen.
bool act(Context& ctx, UserRecord& user, int key) {
  switch (key) {
    case '#':
      user.flags ^= kFlagFullScreenEditor;
      return true;
    case 'w':
      user.flags ^= kFlagAnsi;
      return true;
    case '%':
      user.title.clear();
      return true;
    case '^':
      user.surname.clear();
      return true;
    case 'n':
      changename(ctx, user);
      return true;
    case 'x':
      user.stopaftermessage = askflag(ctx, kStopAfterAskItem) ? 1 : 0;
      return true;
    case 'y':
      user.readoneold = askflag(ctx, kReadOneOldAskItem) ? 1 : 0;
      return true;
    case 'z': {
      ctx.term.printtext(kRowsPromptItem);
      const std::int16_t rows = menu::leadingnumber16(ctx.term.inputline(kRowsLength));
      user.rows = rows < kFewestRows ? std::int16_t{0} : rows;
      return true;
    }
    case '?':
      return true;
    default:
      break;
  }
  if (key >= '1' && key <= '9' && fieldshown(ctx, key - '0')) {
    const int field = key - '0';
    ctx.term.printboth("%s: ", {label(ctx, field)});
    user.userinfo[static_cast<std::size_t>(field - 1)] = ctx.term.inputline(kFieldLength);
    return true;
  }
  return false;
}

}  // namespace

void editpreferences(Context& ctx, bool newuser) {
  UserStore store = callerstore(ctx);
  savecurrent(store);
  UserRecord& user = ctx.user.record;
  bool changed = false;
  bool save = false;
  bool show = true;
  for (;;) {
    if (show) {
      ctx.term.screenpauseline = kNoPausing;
      showscreen(ctx, user, newuser);
      ctx.term.printtext(kChoiceItem);
    }
    const int typed = ctx.term.getkey();
    const int key = typed >= 0 && typed <= 255 ? std::tolower(typed) : 0;
    if (ctx.term.callended()) break;
    if (key == 'a') {
      ctx.term.printtext(kAbortItem);
      break;
    }
    if (key == 'q' || key == 's') {
      ctx.term.printtext(!changed && !newuser ? kUnchangedItem : kSavedItem);
      save = true;
      break;
    }
    show = act(ctx, user, key);
    if (show && key != '?') changed = true;
    if (show) ctx.term.printboth("\n");
  }
  ctx.term.screenpauseline = 1;
  if (save) savecurrent(store);
  // What the call holds of the record is what is stored: an abort throws the
  // changes away. Should the file fail, the record in memory stays.
  UserRecord stored;
  if (loaduser(store, ctx.user.usernumber, stored)) user = std::move(stored);
  ctx.user.syncline();
}

}  // namespace board::users
