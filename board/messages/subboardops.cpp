// The commands of sub-board operators: members and their levels, the title
// page, the advertisement line and room operators.
#include <vector>

#include "board/lineeditor/editor.h"
#include "board/menu/commandtable.h"
#include "board/messages/roomaccess.h"
#include "board/messages/roomcommands.h"
#include "board/messages/typednumber.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/users/userlookup.h"
#include "board/users/userscan.h"

namespace board {

namespace {

// Numbers of texts in the item table, shown with printtext or used as prompts through itemtext.
constexpr int kSubuserOutsideItem = 200;
constexpr int kSubuserNotOperatorItem = 202;
constexpr int kSubuserLevelItem = 203;
constexpr int kSubuserAboveYouItem = 204;
constexpr int kSubuserAskLevelItem = 205;
constexpr int kSubuserUnchangedItem = 206;
constexpr int kSubuserTooHighItem = 207;
constexpr int kListOutsideItem = 208;
constexpr int kListHeaderItem = 209;
constexpr int kNotOperatorItem = 210;
constexpr int kCurrentAdItem = 211;
constexpr int kNewAdItem = 212;
constexpr int kSetSubopItem = 213;
constexpr int kYouAreSubopItem = 214;
constexpr std::size_t kAdMax = 62;

// 0 means the caller is outside the sub-boards; the commands that use this test for it before they
// index anything with the number.
int currentsubboard(const Context& ctx) {
  return subboardofroom(ctx.reading.firstroom);
}

// Sub-boards count from 1 and the array from 0, so sub-board 3 uses sublevel[2]. Passing 0 would
// index out of range. The result is a reference, so assigning to it changes the record.
std::int16_t& levelin(UserRecord& user, int subboard) {
  return user.sublevel[static_cast<std::size_t>(subboard - 1)];
}

// Changes one user's level here under the exclusive open of USERLOG.DAT.
bool storesublevel(UserStore& store, UserNumber number, int subboard, std::int16_t level) {
  line::TrackedStream file = openforupdate(store);
  if (!file) return false;
  // The whole record is read again here and only the one level replaced, so changes made to the
  // user's other fields since the question was asked are kept.
  UserRecord user;
  bool done = readrecord(file, number, user);
  if (done) {
    levelin(user, subboard) = level;
    done = writerecord(file, number, user);
  }
  return done;
}

}  // namespace

// Sets one user's level in the current sub-board. An operator may change only users below their
// own level and may give at most that level; the sysop is bound by neither rule.
void subusercommand(Context& ctx, const CommandCall& call) {
  const int subboard = currentsubboard(ctx);
  if (subboard == 0) {
    ctx.term.printtext(kSubuserOutsideItem);
    return;
  }
  if (!isoperatororsysop(ctx)) {
    ctx.term.printtext(kSubuserNotOperatorItem);
    return;
  }
  UserStore store = callerstore(ctx);
  // The caller's own record is saved before the search, so that a lookup which lands on the caller
  // reads current values.
  savecurrent(store);
  std::string name(call.first);
  // The menu splits the typed line into words, so a name of two words is joined again with one
  // space.
  if (!call.second.empty()) name += " " + std::string(call.second);
  const UserNumber number =
      finduser(store, ctx.term, name, FindMode::Name, listingstopkey(ctx.term));
  if (number <= kNoUser) return;
  UserRecord user;
  if (!loaduser(store, number, user)) return;
  const int theirs = levelin(user, subboard);
  const int mine = levelin(ctx.user.record, subboard);
  ctx.term.printtext(kSubuserLevelItem, {theirs});
  // Strictly below: an operator at level 5 can change a user at 4 but not another at 5. Equality
  // also keeps operators from changing themselves.
  if (!(theirs < mine || issysop(ctx))) {
    ctx.term.printtext(kSubuserAboveYouItem);
    return;
  }
  const std::string answer = ctx.term.prompt(ctx.texts.itemtext(kSubuserAskLevelItem), 4);
  const auto typed = typednumber<std::int16_t>(answer);
  // An empty answer is no number either, so just pressing return leaves the level as it is.
  if (!typed) {
    ctx.term.printtext(kSubuserUnchangedItem);
    return;
  }
  const std::int16_t level = *typed;
  // Equal is allowed here, unlike above. An operator at 5 may raise a user from 4 to 5, but can no
  // longer change that user afterwards.
  if (level > mine && !issysop(ctx)) {
    ctx.term.printtext(kSubuserTooHighItem);
    return;
  }
  // The caller's record is also held in memory; without this a later save of it would put the old
  // level back in the file.
  if (number == ctx.user.usernumber) levelin(ctx.user.record, subboard) = level;
  storesublevel(store, number, subboard, level);
}

void listsubuserscommand(Context& ctx, const CommandCall&) {
  const int subboard = currentsubboard(ctx);
  if (subboard == 0) {
    ctx.term.printtext(kListOutsideItem);
    return;
  }
  ctx.term.printtext(kListHeaderItem);
  struct Member {
    UserNumber number;
    int level;
    std::string name;
  };
  std::vector<Member> members;
  UserStore store = callerstore(ctx);
  // The file is read whole and closed before anything is shown.
  if (line::TrackedStream file = openforreading(store)) {
    UserScan scan(file, UserNumber{1}, scanend(store));
    while (const auto stored = scan.next()) {
      UserRecord user = decoderecord(stored->bytes);
      // Level 0 means no member. If the file cannot be opened, the list stays empty and only the
      // header and a blank line appear.
      if (levelin(user, subboard) != 0)
        members.push_back({stored->number, levelin(user, subboard), user.name});
    }
    file.close();
  }
  for (const Member& member : members)
    ctx.term.printboth("%-3d %-2d %s\n", {member.number.value(), member.level, member.name});
  ctx.term.printboth("\n");
}

void writetitlepagecommand(Context& ctx, const CommandCall&) {
  const int subboard = currentsubboard(ctx);
  if (subboard == 0 || !isoperatororsysop(ctx)) {
    ctx.term.printtext(kNotOperatorItem);
    return;
  }
  // Each sub-board has its own page in the system directory: sub-board 3 edits sub3.txt.
  mail::editfilemode(ctx, ctx.config.sysdir + "\\sub" + std::to_string(subboard) + ".txt");
}

void postsubadcommand(Context& ctx, const CommandCall&) {
  const int subboard = currentsubboard(ctx);
  if (subboard == 0 || !isoperatororsysop(ctx)) {
    ctx.term.printtext(kNotOperatorItem);
    return;
  }
  const std::size_t line = static_cast<std::size_t>(subboard - 1);
  ctx.term.printtext(kCurrentAdItem, {ctx.system.board.subads[line]});
  const std::string ad = ctx.term.prompt(ctx.texts.itemtext(kNewAdItem), kAdMax);
  // The file is opened for update only after the prompt, so it is not held while the operator
  // types. The new line is set after the read and before the write, and the other sub-boards'
  // lines are written back as they stand.
  if (line::TrackedStream stream = ctx.system.readsubads(FileMode::Update)) {
    ctx.system.board.subads[line] = ad;
    ctx.system.writesubads(std::move(stream));
  }
}

// Shows the sub-board texts, then lets the sysop's command do the work. The arguments pass through
// unchanged; only the name is replaced, so that the handler sees the name it is registered under.
void subopsetsubopcommand(Context& ctx, const CommandCall& call) {
  ctx.term.printtext(kSetSubopItem);
  const Room& room = ctx.system.board.rooms[ctx.reading.room.slot()];
  // A subop of 0 means the room has no operator, so it must not match a user number.
  if (room.subop != 0 && room.subop == ctx.user.usernumber.value())
    ctx.term.printtext(kYouAreSubopItem);
  if (const menu::MenuCommand* command = menu::findcommand("sysopsetsubop")) {
    CommandCall forwarded = call;
    forwarded.name = command->name;
    command->handler(ctx, forwarded);
  }
}

}  // namespace board
