/*
 * Runs one key-driven screen over a copy of a user record, for the caller's own preferences or for
 * the sysop over a chosen user. Both entry points save the caller's record, fill a Session, run
 * the screen if there is a record to edit, and load the caller's record back from the file.
 * runscreen draws and reads keys, act changes the copy, and saveedited writes it when the screen
 * ends with a save. The mode decides which lines are shown, which keys work and when the remote
 * sysop password is asked for.
 */
#include "board/users/preferenceseditor.h"

#include <cctype>

#include "board/logon/charsetchoice.h"
#include "board/menu/builtinvariables.h"
#include "board/menu/variablevalue.h"
#include "board/sysop/remotecheck.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/users/blacklist.h"
#include "board/users/dailyminutes.h"
#include "board/users/secretinput.h"
#include "board/users/useredit.h"
#include "board/users/userlookup.h"
#include "board/users/userpassword.h"
#include "line/foreigntext.h"
#include "line/textutil.h"
#include "platform/asciitext.h"

namespace board::users {
namespace {

constexpr int kNamePromptItem = 491, kNameIsNumberItem = 492, kNameTooShortItem = 493,
              kNameHasControlItem = 780;
constexpr int kNameLineItem = 503, kAnsiItem = 510, kStopAfterItem = 511, kReadOneOldItem = 512,
              kRowsItem = 513, kNewUserCloseItem = 514, kCloseItem1 = 515, kCloseItem2 = 516,
              kChoiceItem = 517, kBlacklistedItem = 518, kStopAfterAskItem = 521,
              kReadOneOldAskItem = 522, kRowsPromptItem = 523, kSavedItem = 524,
              kUnchangedItem = 525, kAbortItem = 526, kCharsetItem = 762,
              kCharsetAutomaticItem = 763, kCharsetCp437Item = 764, kCharsetUtf8Item = 765;
// The rows left to the caller's terminal: the suffix after the rows it has
// now, and the hint before the rows prompt.
constexpr int kRowsFromTerminalItem = 776, kRowsTerminalHintItem = 777;
// The sysop's screen and keys.
constexpr int kAboveYouItem = 502, kPasswordLineItem = 504, kFlagsLineItem = 505,
              kCreditsLineItem = 506, kDelayedLineItem = 507, kMinutesLineItem = 508,
              kLevelLineItem = 509, kDuplicateNameItem = 519, kPasswordHereOnlyItem = 527,
              kPasswordPromptItem = 528, kPasswordShortItem = 529, kPasswordAgainItem = 530,
              kPasswordsDifferItem = 531, kLevelPromptItem = 532, kCreditsPromptItem = 533,
              kDelayedPromptItem = 534, kMinutesPromptItem = 535, kFlagPromptItem = 536,
              kFlagRemovedItem = 537, kFlagInSpaceItem = 538, kFlagAppendedItem = 539,
              kFlagsFullItem = 540;
constexpr std::size_t kNameLength = 39, kFieldLength = 30, kRowsLength = 4;
constexpr std::size_t kTitleLength = 30, kCreditsLength = 7, kLevelLength = 2, kMinutesLength = 8;
constexpr std::size_t kMaxFlags = 30, kShortestPassword = 3;
// A smaller number of rows typed at the prompt is stored as 0, which means no automatic pause.
constexpr int kFewestRows = 4;
// Set as the pause line before each drawing of the screen; run puts it back to 1 afterwards.
constexpr int kNoPausing = -32000;
// From this level up, the old or the new level makes EditMode::Sysop ask for the remote sysop
// password.
constexpr int kGuardedLevel = 8;

// One run of the editor: the mode, the record on the screen and whose it is.
struct Session {
  Context& ctx;
  EditMode mode;
  bool newuser;
  UserNumber number;  // the edited user
  // The prompts and toggles change only this copy, so an abort has nothing to undo in the file.
  UserRecord user;    // the edited record, written back only on save
};

bool sysopmode(const Session& s) {
  return s.mode != EditMode::Own;
}

// "No " carries a space so that both answers are three characters wide.
const char* yesno(bool on) {
  return on ? "Yes" : "No ";
}

int charsetitem(CharsetChoice choice) {
  switch (choice) {
    case CharsetChoice::Cp437:
      return kCharsetCp437Item;
    case CharsetChoice::Utf8:
      return kCharsetUtf8Item;
    case CharsetChoice::Automatic:
      break;
  }
  // Reached for Automatic and for a value that is none of the enumerators.
  return kCharsetAutomaticItem;
}

// Automatic, UTF-8, CP437 and round again.
CharsetChoice nextcharset(CharsetChoice choice) {
  switch (choice) {
    case CharsetChoice::Automatic:
      return CharsetChoice::Utf8;
    case CharsetChoice::Utf8:
      return CharsetChoice::Cp437;
    case CharsetChoice::Cp437:
      break;
  }
  return CharsetChoice::Automatic;
}

// Fields count from 1 and the array from 0, so field must be at least 1.
const std::string& label(const Context& ctx, int field) {
  return ctx.config.userinfo[static_cast<std::size_t>(field - 1)];
}

// Fields 1 to 3 are always there; the others only when the board asks for them.
bool fieldshown(const Context& ctx, int field) {
  return field <= 3 || !label(ctx, field).empty();
}

// Worked out in 64 bits so that the subtraction cannot overflow. The result may be negative: 60
// minutes a day with 75 used gives -15.
std::int64_t minutesleft(const Context& ctx, const UserRecord& user) {
  return std::int64_t{dailyminutes(ctx.config, user.level)} - user.minutesused;
}

void printfieldline(Session& s, int field) {
  // Label and text are cut to 14 and 30 characters, which keeps the line short between the item
  // lines of the sysop's screen.
  s.ctx.term.printboth("[%d] %.14s: %.30s\n",
                       {field, label(s.ctx, field), s.user.userinfo[std::size_t(field - 1)]});
}

// Only a hash is kept, so the screen can only tell whether there is a password.
void showsysopfields(Session& s) {
  line::Terminal& term = s.ctx.term;
  const UserRecord& user = s.user;
  term.printboth("[%%] Title: %s  [N] Name: %s  [^] Surname: %s\n",
                 {user.title, user.name, user.surname});
  // A record counts as having a password when either the hash or the password text is filled.
  const bool haspassword = !user.passwordhash.empty() || !user.password.empty();
  term.printlocal(s.ctx.texts.itemtext(kPasswordLineItem), {haspassword ? "set" : "not set"});
  term.printtext(kFlagsLineItem, {user.accessflags});
  term.printtext(kCreditsLineItem, {user.credits});
  printfieldline(s, 6);
  // The two delayed amounts appear as one sum, widened first so that adding them cannot overflow.
  term.printtext(kDelayedLineItem,
                 {std::int64_t{user.delayedcredits1} + std::int64_t{user.delayedcredits2}});
  printfieldline(s, 7);
  term.printtext(kMinutesLineItem, {minutesleft(s.ctx, user)});
  printfieldline(s, 8);
  term.printtext(kLevelLineItem, {user.level});
  printfieldline(s, 9);
}

void showscreen(Session& s) {
  line::Terminal& term = s.ctx.term;
  const UserRecord& user = s.user;
  if (sysopmode(s)) {
    showsysopfields(s);
  } else {
    // The caller can only erase a title or surname, so the key is offered only while there is one.
    if (!user.title.empty()) term.printboth("[%%] Erase title  ");
    if (!user.surname.empty()) term.printboth("[^] Erase surname  ");
    term.printtext(kNameLineItem, {user.name});
  }
  term.printtext(kAnsiItem, {yesno((user.flags & kFlagAnsi) != 0)});
  term.printtext(kStopAfterItem, {yesno(user.stopaftermessage != 0)});
  term.printtext(kReadOneOldItem, {yesno(user.readoneold != 0)});
  // kAskTerminalRows is a mark and not a count, so the number shown comes from screenrows. The
  // suffix stays empty when the itemtext hook is not set.
  if (user.rows == line::kAskTerminalRows) {
    const std::string_view suffix =
        term.hooks().itemtext ? term.hooks().itemtext(kRowsFromTerminalItem) : "";
    term.printtext(kRowsItem, {term.screenrows(user.rows), std::string(suffix)});
  } else {
    term.printtext(kRowsItem, {user.rows, user.rows == 0 ? " (no automatic pause)" : ""});
  }
  term.printtext(kCharsetItem, {s.ctx.texts.itemtext(charsetitem(user.charset))});
  term.printboth("[#] Editor: %s\n",
                 {(user.flags & kFlagFullScreenEditor) != 0 ? "Full Screen Editor (requires ANSI)"
                                                            : "Line Editor"});
  // showsysopfields has already printed fields 6 to 9 among its own lines, so the sysop's list
  // stops at 5.
  const int lastfield = sysopmode(s) ? 5 : kInfoFields;
  for (int field = 1; field <= lastfield; ++field) {
    if (!sysopmode(s) && label(s.ctx, field).empty()) continue;
    term.printboth("[%d] %s: %s\n", {field, label(s.ctx, field),
                                     user.userinfo[static_cast<std::size_t>(field - 1)]});
  }
  term.printboth("\n");
  if (s.newuser) {
    term.printtext(kNewUserCloseItem);
  } else {
    term.printtext(kCloseItem1);
    term.printtext(kCloseItem2);
  }
  term.printboth("\n");
}

// Another user's name: refused in the caller's own editor; the sysop may give
// it twice, after the remote sysop password in the guarded mode.
bool duplicateallowed(Session& s) {
  // Called only once nametaken has found the name in use. In FullSysop mode the password check is
  // skipped and the name is accepted with a notice; a failed check sends changename back to its
  // prompt.
  if (!sysopmode(s)) return false;
  if (s.mode == EditMode::Sysop && !remotesysopcheck(s.ctx)) return false;
  s.ctx.term.printtext(kDuplicateNameItem);
  return true;
}

// A new name the list allows; the old one on an empty answer. The edited
// user's own name is not another user's.
void changename(Session& s, UserStore& callers) {
  UserNumber edited = s.number;
  // The last two members are the edited user's number and record in place of the caller's. With
  // the caller's there, a sysop retyping another user's present name would find it taken by that
  // very user.
  UserStore store{
      callers.files, callers.sysdir, callers.nextuser, callers.rereadsysinfo, callers.callnumber,
      edited,        s.user};
  for (;;) {
    s.ctx.term.printtext(kNamePromptItem);
    std::string name = s.ctx.term.inputline(kNameLength);
    // An empty answer or a lost call leaves s.user.name untouched.
    if (name.empty() || s.ctx.term.callended()) return;
    if (line::holdscontrol(name)) {
      s.ctx.term.printtext(kNameHasControlItem);
    } else if (numbertext(name)) {
      s.ctx.term.printtext(kNameIsNumberItem);
    } else if (name.size() < 3) {
      s.ctx.term.printtext(kNameTooShortItem);
    } else if (blacklisted(s.ctx.files, kBlacklistFile, name)) {
      // Here a blacklisted name only brings the prompt back; in the new-user dialogue it ends the
      // call.
      s.ctx.term.printtext(kBlacklistedItem);
    } else if (!nametaken(store, s.ctx.term, name) || duplicateallowed(s)) {
      line::capname(name);
      s.user.name = name;
      return;
    }
  }
}

// Anything other than a clear yes counts as no.
bool askflag(Context& ctx, int item) {
  ctx.term.printtext(item);
  return ctx.term.askyesno() == line::Answer::Yes;
}

// A number typed at a prompt; none for an empty answer.
std::optional<std::int32_t> asknumber(Context& ctx, int item, std::size_t length) {
  ctx.term.printtext(item);
  const std::string answer = ctx.term.inputline(length);
  // Keeps "leave it as it is" apart from a typed 0, which is a real value for credits, minutes and
  // level.
  if (answer.empty()) return std::nullopt;
  return menu::leadingnumber32(answer);
}

// Changes between levels below 8 need no further check. In Sysop mode 5 to 7 is plain, while 7 to
// 8 and 9 to 2 both call remotesysopcheck, and a failure keeps the old level. The minutes left on
// the screen follow the new level, because they are derived from it while minutesused stays.
void changelevel(Session& s) {
  const auto level = asknumber(s.ctx, kLevelPromptItem, kLevelLength);
  if (!level) return;
  const bool plain = *level < kGuardedLevel && s.user.level < kGuardedLevel;
  if (plain || s.mode == EditMode::FullSysop || remotesysopcheck(s.ctx))
    s.user.level = static_cast<std::int16_t>(std::clamp(*level, -1, 32767));
}

// A removed flag leaves a space, so the other letters keep their places, and a new letter takes
// the first space before the text grows. From "ABC", typing b gives "A C", then d gives "ADC" and
// e gives "ADCE". A space is refused as a flag because it marks a free place.
void toggleaccessflag(Session& s) {
  s.ctx.term.printtext(kFlagPromptItem);
  const std::string typed = s.ctx.term.inputline(1);
  if (typed.empty() || typed[0] == ' ') return;
  // The cast matters: toupper is undefined for a negative char.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
  std::string& flags = s.user.accessflags;
  if (const std::size_t at = flags.find(letter); at != std::string::npos) {
    flags[at] = ' ';
    s.ctx.term.printtext(kFlagRemovedItem, {letter});
  } else if (const std::size_t space = flags.find(' '); space != std::string::npos) {
    flags[space] = letter;
    // Only reached when there is no space left to fill, so 30 flags is the limit for letters in
    // use.
    s.ctx.term.printtext(kFlagInSpaceItem, {letter});
  } else if (flags.size() >= kMaxFlags) {
    s.ctx.term.printtext(kFlagsFullItem);
  } else {
    flags += letter;
    s.ctx.term.printtext(kFlagAppendedItem, {letter});
  }
}

// Typed twice alike at the board's own keyboard, never over the line.
void changepassword(Session& s) {
  line::Terminal& term = s.ctx.term;
  // Refused only when the logon is not local and the last key did not come from the local keyboard
  // either.
  if (!term.locallogon() && !term.lastkeylocal()) {
    term.printtext(kPasswordHereOnlyItem);
    return;
  }
  for (;;) {
    term.printtext(kPasswordPromptItem);
    const std::string first = inputsecret(term, kPasswordSignificant);
    // An empty first entry is the way out and keeps the old password. It is also where the loop
    // stops if the line is lost during the second entry and the two differ.
    if (first.empty() || term.callended()) return;
    if (first.size() < kShortestPassword) {
      term.printtext(kPasswordShortItem);
      continue;
    }
    term.printtext(kPasswordAgainItem);
    const std::string again = inputsecret(term, kPasswordSignificant);
    if (platform::equalnocase(first, again)) {
      setpassword(s.user, first);
      return;
    }
    term.printtext(kPasswordsDifferItem);
  }
}

// The sysop types the minutes that should be left, and the record stores minutes used. With 60 a
// day, 45 typed gives 15 used; 90 typed gives -30, so more than the daily amount can be granted.
void changeminutes(Session& s) {
  const auto minutes = asknumber(s.ctx, kMinutesPromptItem, kMinutesLength);
  if (!minutes) return;
  std::int64_t used = std::int64_t{dailyminutes(s.ctx.config, s.user.level)} - *minutes;
  // For the caller's own record the minutes online in this call come off as well: 15 used with 10
  // online is stored as 5.
  if (s.number == s.ctx.user.usernumber) used -= menu::callminutes(s.ctx).online;
  s.user.minutesused =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(used, INT32_MIN, INT32_MAX));
}

// The sysop's keys; false when it is none of them.
bool actsysop(Session& s, int key) {
  switch (key) {
    case 'c':
      if (const auto credits = asknumber(s.ctx, kCreditsPromptItem, kCreditsLength))
        s.user.credits = *credits;
      return true;
    case 'd':
      if (const auto delayed = asknumber(s.ctx, kDelayedPromptItem, kCreditsLength)) {
        // The screen shows one sum, so the typed amount replaces both parts: the first is zeroed
        // and the second takes it all.
        s.user.delayedcredits1 = 0;
        s.user.delayedcredits2 = *delayed;
      }
      return true;
    case 'l':
      changelevel(s);
      return true;
    case 'o':
      toggleaccessflag(s);
      return true;
    case 'p':
      changepassword(s);
      return true;
    case 't':
      changeminutes(s);
      return true;
    default:
      return false;
  }
}

// Unlike asknumber, an empty answer counts here and clears the text.
void edittext(Context& ctx, std::string_view prompt, std::string& text) {
  ctx.term.printdata(prompt);
  text = ctx.term.inputline(kTitleLength);
}

// Acts on one key; false when it is no key of the screen.
bool act(Session& s, UserStore& store, int key) {
  UserRecord& user = s.user;
  switch (key) {
    case '#':
      user.flags ^= kFlagFullScreenEditor;
      return true;
    case 'w':
      user.flags ^= kFlagAnsi;
      return true;
    case 'u':
      user.charset = nextcharset(user.charset);
      return true;
    case '%':
      // The same key edits for the sysop and erases for the caller.
      if (sysopmode(s))
        edittext(s.ctx, "Title: ", user.title);
      else
        user.title.clear();
      return true;
    case '^':
      if (sysopmode(s))
        edittext(s.ctx, "Surname: ", user.surname);
      else
        user.surname.clear();
      return true;
    case 'n':
      changename(s, store);
      return true;
    case 'x':
      user.stopaftermessage = askflag(s.ctx, kStopAfterAskItem) ? 1 : 0;
      return true;
    case 'y':
      user.readoneold = askflag(s.ctx, kReadOneOldAskItem) ? 1 : 0;
      return true;
    case 'z': {
      s.ctx.term.printtext(kRowsTerminalHintItem);
      s.ctx.term.printtext(kRowsPromptItem);
      const std::string answer = s.ctx.term.inputline(kRowsLength);
      // Leading spaces are skipped, so " t" also leaves the rows to the terminal.
      const std::size_t first = answer.find_first_not_of(' ');
      if (first != std::string::npos && (answer[first] == 't' || answer[first] == 'T')) {
        user.rows = line::kAskTerminalRows;
        return true;
      }
      const std::int16_t rows = menu::leadingnumber16(answer);
      // 3 is stored as 0, while 4 and 25 are stored as typed.
      user.rows = rows < kFewestRows ? std::int16_t{0} : rows;
      return true;
    }
    // Returning true is enough to have the screen drawn again; runscreen does not count this key
    // as a change.
    case '?':
      return true;
    default:
      break;
  }
  // In the caller's own mode the sysop's letters fall through to the final false and do nothing.
  if (sysopmode(s) && actsysop(s, key)) return true;
  const int field = key - '0';
  // The range test keeps field within 1 to 9 before it is used as an index. The sysop may fill a
  // field that has no label.
  if (key >= '1' && key <= '9' && (sysopmode(s) || fieldshown(s.ctx, field))) {
    s.ctx.term.printboth("%s: ", {label(s.ctx, field)});
    user.userinfo[static_cast<std::size_t>(field - 1)] = s.ctx.term.inputline(kFieldLength);
    return true;
  }
  return false;
}

// The screen and its keys; true when the record is to be saved.
bool runscreen(Session& s, UserStore& store) {
  // Only picks the closing words. It records that a key was acted on, not that a value differs.
  bool changed = false;
  bool show = true;
  for (;;) {
    if (show) {
      s.ctx.term.setscreenpauseline(kNoPausing);
      showscreen(s);
      s.ctx.term.printtext(kChoiceItem);
    }
    const int typed = s.ctx.term.getkey();
    // tolower is defined only for byte values and EOF, so other key codes become 0, which matches
    // no key.
    const int key = typed >= 0 && typed <= 255 ? std::tolower(typed) : 0;
    // A lost call ends like an abort: nothing edited is saved.
    if (s.ctx.term.callended()) return false;
    if (key == 'a') {
      s.ctx.term.printtext(kAbortItem);
      return false;
    }
    if (key == 'q' || key == 's') {
      s.ctx.term.printtext(!changed && !s.newuser ? kUnchangedItem : kSavedItem);
      // The record is written even when the unchanged text was shown.
      return true;
    }
    // An unknown key leaves the screen as it is, and the loop just waits for the next one.
    show = act(s, store, key);
    if (show && key != '?') changed = true;
    if (show) s.ctx.term.printboth("\n");
  }
}

// The edited record to the file: the caller's through the current record,
// another user's under one exclusive open.
void saveedited(Session& s, UserStore& store) {
  // The caller's record is also held in memory, so it is replaced there first and savecurrent then
  // writes it; memory and file agree.
  if (s.number == store.currentuser) {
    store.current = s.user;
    savecurrent(store);
    return;
  }
  line::TrackedStream file = openforupdate(store);
  // If the file cannot be opened, nothing is written.
  if (file == nullptr) return;
  writerecord(file, s.number, s.user);
}

void run(Session& s, UserStore& store) {
  const bool save = runscreen(s, store);
  // Restored on both ways out, before the file is touched.
  s.ctx.term.setscreenpauseline(1);
  if (save) saveedited(s, store);
}

// What the call holds of the caller's record is what is stored: an abort
// throws the changes away. Should the file fail, the record in memory stays.
void reloadcaller(Context& ctx, UserStore& store) {
  UserRecord stored;
  if (loaduser(store, ctx.user.usernumber, stored)) ctx.user.record = std::move(stored);
  // Needed after either outcome, so that the line side follows whichever record is now in memory.
  ctx.user.syncline();
}

}  // namespace

void editpreferences(Context& ctx, bool newuser) {
  UserStore store = callerstore(ctx);
  // Must come before the editing: reloadcaller later overwrites the record in memory, and whatever
  // this call had changed but not stored would be lost.
  savecurrent(store);
  Session s{ctx, EditMode::Own, newuser, ctx.user.usernumber, ctx.user.record};
  run(s, store);
  reloadcaller(ctx, store);
  // Comes after the reload, so it works from the stored choice, be it saved or aborted.
  applycharset(ctx);
}

// The sysop may pick their own record too; saveedited then takes the path for the current user.
void edituser(Context& ctx, EditMode mode, std::string_view who) {
  UserStore store = callerstore(ctx);
  savecurrent(store);
  const UserNumber number = askforuser(store, ctx.term, who, listingstopkey(ctx.term));
  Session s{ctx, mode, false, number, {}};
  if (number > kNoUser && loaduser(store, number, s.user)) {
    // A record of the same level may be edited, only a higher one is refused. FullSysop has no
    // such limit.
    if (mode == EditMode::Sysop && s.user.level > ctx.user.record.level)
      ctx.term.printtext(kAboveYouItem);
    else
      run(s, store);
  }
  // Runs even when nobody was chosen or the edit was refused.
  reloadcaller(ctx, store);
  applycharset(ctx);
}

}  // namespace board::users
