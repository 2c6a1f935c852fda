/*
 * Shows who is on the nodes and leaves notes for them. Lock files tell which accounts are online,
 * and a note is one formatted text appended to the receiver's node message file. touch serves a
 * single account and broadcastcommand the others online; both need the node directory, while
 * whocommand only changes its heading without it.
 */
#include "board/nodes/nodecommands.h"

#include "board/nodes/nodefiles.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/users/userlookup.h"
#include "line/format.h"
#include "line/joinwords.h"
#include "line/textutil.h"
#include "platform/asciitext.h"

namespace board {
namespace {

constexpr int kNodesHeadingItem = 460;
constexpr int kLocksHeadingItem = 461;
constexpr int kNoNodeDirectoryItem = 462;
constexpr int kNotOnlineItem = 463;
constexpr int kAskTouchItem = 464;
constexpr int kMailNoticeItem = 465;
constexpr int kTouchLineItem = 466;
constexpr int kAskBroadcastItem = 467;
constexpr int kBroadcastLineItem = 468;
// A typed note of 320 characters leaves 280 of the 600 for the name and the item's own wording.
constexpr std::size_t kNoteTyped = 320;
constexpr std::size_t kNoteMax = 600;

// The text item is the format string, so args must fit its conversions in number and order.
std::string itemline(Context& ctx, int item, std::initializer_list<line::FormatArg> args) {
  return line::cformat(ctx.texts.itemtext(item), args, kNoteMax).text;
}

}  // namespace

void whocommand(Context& ctx, const CommandCall&) {
  ctx.term.printtext(hasnodedirectory(ctx) ? kNodesHeadingItem : kLocksHeadingItem);
  for (const std::string& path : lockfilepaths(ctx))
    ctx.term.viewfile(path, "", line::ViewMode::Foreign);
  ctx.term.printboth("\n");
}

void touch(Context& ctx, std::string_view commandword, std::string_view account,
           std::string_view text) {
  if (!hasnodedirectory(ctx)) {
    ctx.term.printtext(kNoNodeDirectoryItem);
    return;
  }
  UserStore store = callerstore(ctx);
  const UserNumber number =
      account.empty()
          ? askforuser(store, ctx.term, account, listingstopkey(ctx.term))
          : finduser(store, ctx.term, account, FindMode::Name, listingstopkey(ctx.term));
  if (number <= kNoUser) return;
  // Checked before the prompt, so nobody types a note that cannot be delivered.
  if (!isonline(ctx, number)) {
    ctx.term.printtext(kNotOnlineItem, {number.value()});
    return;
  }
  // The word "mail" in any case sends the fixed notice, without a prompt and ignoring text; other
  // words need a note, and an empty answer cancels.
  const bool mail = platform::equalnocase(commandword, "mail");
  std::string note(text);
  if (!mail && note.empty()) {
    note = ctx.term.prompt(ctx.texts.itemtext(kAskTouchItem), kNoteTyped);
    if (note.empty()) return;
  }
  const std::string line = mail ? itemline(ctx, kMailNoticeItem, {ctx.user.name})
                                : itemline(ctx, kTouchLineItem, {ctx.user.name, note});
  appendnodefile(ctx, nodemessagepath(ctx, number), line);
  ctx.menu.skipad = true;
}

void touchcommand(Context& ctx, const CommandCall& call) {
  // The first word is the account; the words after it become the note.
  touch(ctx, call.command, call.first, line::joinleading(call.second, call.third, {}));
}

void broadcastcommand(Context& ctx, const CommandCall& call) {
  if (!hasnodedirectory(ctx)) {
    ctx.term.printtext(kNoNodeDirectoryItem);
    return;
  }
  std::string note = line::joinleading(call.first, call.second, call.third);
  if (note.empty()) {
    note = ctx.term.prompt(ctx.texts.itemtext(kAskBroadcastItem), kNoteTyped);
    if (note.empty()) return;
  }
  const std::string line = itemline(ctx, kBroadcastLineItem, {ctx.user.name, note});
  for (const std::string& path : lockfilepaths(ctx)) {
    const UserNumber number = lockfileaccount(ctx, path);
    // Passes over locks that give no account and those of the sender's own account.
    if (number != kNoUser && number != ctx.user.usernumber)
      appendnodefile(ctx, nodemessagepath(ctx, number), line);
  }
  ctx.menu.skipad = true;
}

}  // namespace board
