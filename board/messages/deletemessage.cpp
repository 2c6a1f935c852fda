// Deleting public messages: delmsg (and sysopdelmsg) and delmsgbyuser.

#include "board/messages/findentry.h"
#include "board/messages/messagepath.h"
#include "board/messages/postingcredits.h"
#include "board/messages/roomcommands.h"
#include "board/messages/roomnumbers.h"
#include "board/messages/storemessage.h"
#include "board/messages/typednumber.h"
#include "board/system/context.h"
#include "platform/dosfile.h"
#include "platform/dosstream.h"

namespace board {

namespace {

// Both delete commands run the same path on the current reading room. askmessage turns the given
// or prompted number into a message number plus a copy of its list entry, the command works from
// that copy, and deletefile then takes away the entry and the text file. What needs the file or
// the unchanged counters comes before that step: delmsgcommand copies the text to the log, and
// delmsgbyusercommand checks author and credits. The user's counters change only after the delete.
constexpr int kDelEmptyItem = 180;
constexpr int kDelWhichItem = 181;
constexpr int kDelNotFoundItem = 182;
constexpr int kDelAnonymousItem = 183;
constexpr int kDelAuthorItem = 184;
constexpr int kDelSizeItem = 185;
constexpr int kOutsideRoomItem = 178;
constexpr int kOwnEmptyItem = 186;
constexpr int kOwnWhichItem = 187;
constexpr int kOwnNotFoundItem = 188;
constexpr int kNotYoursItem = 189;
constexpr int kTooFewCreditsItem = 190;
constexpr int kOwnOutsideItem = 191;

struct Asked {
  MessageNumber number;
  std::optional<MessageEntry> entry;
};

// The message a delete is about, after the room, range and entry checks.
std::optional<Asked> askmessage(Context& ctx, const CommandCall& call, int empty, int which,
                                std::size_t max, int outside, int notfound) {
  refreshroom(ctx);
  if (ctx.reading.lowest == kNoMessage) {
    ctx.term.printtext(empty);
    return std::nullopt;
  }
  std::string text(call.first);
  if (text.empty()) text = ctx.term.prompt(ctx.texts.itemtext(which), max);
  const auto number = typednumber(text);
  // The range is tested on the typed number before it becomes a MessageNumber. With a lowest of 5
  // and a highest of 12, both 4 and 13 get the outside text, as does input that gives no number. A
  // gap inside the range, say 8, passes here and is caught by the entry lookup.
  if (!number || *number < ctx.reading.lowest.value() || *number > ctx.reading.highest.value()) {
    ctx.term.printtext(outside);
    return std::nullopt;
  }
  const MessageNumber message{*number};
  Asked asked{message, findentrycopy(ctx.system.board.messages, ctx.reading.room, message)};
  if (!asked.entry) {
    ctx.term.printtext(notfound);
    return std::nullopt;
  }
  return asked;
}

// The message goes to the end of the log file, so the sysop keeps what was deleted.
void appendtolog(Context& ctx, const std::string& path) {
  // The log's waiting lines must reach the file first, because the text is appended through a
  // second stream; otherwise it could land ahead of its "deleting from room" line.
  ctx.log.flushlog();
  line::TrackedStream message = ctx.files.trackedopen(path, "rb");
  // A message file that can't be opened only leaves the log without the text; the delete itself
  // still goes on.
  if (!message) return;
  line::TrackedStream log = ctx.files.trackedopen(ctx.logsettings.logfile, "ab");
  if (log) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, message)) > 0)
      std::fwrite(buffer, 1, got, log);
    log.close();
  }
}

// The entry is marked before the file goes, so the list is dealt with first, and the room is
// refreshed last to take in the change.
void deletefile(Context& ctx, MessageNumber number) {
  markdeleted(ctx, ctx.reading.room, number);
  platform::removefile(messagefilepath(ctx.config, ctx.reading.room, number));
  refreshroom(ctx);
}

}  // namespace

void delmsgcommand(Context& ctx, const CommandCall& call) {
  const auto asked =
      askmessage(ctx, call, kDelEmptyItem, kDelWhichItem, 6, kOutsideRoomItem, kDelNotFoundItem);
  if (!asked) return;
  const MessageEntry& entry = *asked->entry;
  if (entry.author == kAnonymousAuthor)
    ctx.term.printtext(kDelAnonymousItem);
  else
    ctx.term.printtext(kDelAuthorItem, {entry.author});
  // The size counts whole blocks, not the bytes of the text: 3 blocks of 2048 are shown as 6144.
  ctx.term.printtext(kDelSizeItem, {std::int64_t{entry.blocks} * ctx.run.messageblocksize});
  ctx.log.printtolog("deleting from room %d, message %d\n",
                     {ctx.reading.room.value(), asked->number.value()});
  const std::string path = messagefilepath(ctx.config, ctx.reading.room, asked->number);
  // appendtolog opens the message as a plain file of its own, so it is left out when rooms are
  // kept in zip files.
  if (ctx.config.logenabled != 0 && ctx.config.roomsinzipfiles == 0) appendtolog(ctx, path);
  deletefile(ctx, asked->number);
  ctx.log.printtolog("end deleted message\n");
}

void delmsgbyusercommand(Context& ctx, const CommandCall& call) {
  const auto asked =
      askmessage(ctx, call, kOwnEmptyItem, kOwnWhichItem, 4, kOwnOutsideItem, kOwnNotFoundItem);
  if (!asked) return;
  const MessageEntry& entry = *asked->entry;
  const std::int64_t size = std::int64_t{entry.blocks} * ctx.run.messageblocksize;
  const std::int32_t refund = postingcredits(size);
  // An author of 0 or below stands for no user, so such an entry is refused even if the numbers
  // should match.
  if (entry.author != ctx.user.usernumber.value() || entry.author <= 0) {
    ctx.term.printtext(kNotYoursItem);
    return;
  }
  UserRecord& user = ctx.user.record;
  const bool paid = ctx.config.paycreditsforposting != 0;
  // The credits are compared before anything is deleted, so a refusal leaves message and counters
  // as they were. With a refund of 30, a user holding 20 is turned away.
  if (paid && user.credits < refund) {
    ctx.term.printtext(kTooFewCreditsItem, {refund});
    return;
  }
  deletefile(ctx, asked->number);
  if (user.posts > 0) --user.posts;
  // The size is rounded up to blocks and can exceed the count, so the result stops at 0: 3000
  // characters less 2 blocks of 2048 would be -1096.
  user.charsposted = static_cast<std::int32_t>(std::max<std::int64_t>(0, user.charsposted - size));
  if (paid) user.credits -= refund;
}

}  // namespace board
