/*
 * Imports an uploaded reply packet: it is unpacked into a work directory, and the replies inside
 * are posted as the caller's own messages and letters. The command checks the packet path, runs
 * the unarchiver, inspects the unpacked file and then streams it, handing each complete reply to a
 * room or a mailbox before the next is read. Posting to a room moves the caller there, so the
 * command notes the room beforehand and returns to it at the end. Once the unarchiver has run,
 * each way out removes the reply file first and its directory second.
 */
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "board/lineeditor/editorcaller.h"
#include "board/lineeditor/editorheader.h"
#include "board/mail/mailbox.h"
#include "board/messages/messagepath.h"
#include "board/messages/postingcredits.h"
#include "board/messages/roomaccess.h"
#include "board/messages/roomnumbers.h"
#include "board/messages/storemessage.h"
#include "board/offline/offlinecommands.h"
#include "board/offline/qwkblocks.h"
#include "board/offline/qwkwork.h"
#include "board/offline/replyreader.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/users/userlookup.h"
#include "line/dates.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"

namespace board::offline {

namespace {

// A reply packet larger than this is refused unread.
constexpr std::int64_t kReplyFileCap = std::int64_t{16} << 20;
// Compared with the number of the first free letter: 100 is still delivered, 101 counts as full.
constexpr int kMailboxFull = 100;
constexpr int kUnzipWarned = 1;
constexpr const char* kRule =
    "-----------------------------------------------------------------------------\n";

// Meant for text with bare line feeds; a line end that already has its carriage return would get a
// second one. That is why the callers pass headers and notices through here but append the reply's
// text as it is.
std::string crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string header(Context& ctx, mail::HeaderType type) {
  const line::ItemText itemtext = [&ctx](int n) { return ctx.texts.itemtext(n); };
  mail::HeaderFields fields;
  fields.caller = mail::callernames(ctx);
  fields.date = line::longdate(ctx.clock.local(), itemtext);
  return crlf(mail::messageheader(type, fields, itemtext, ctx.term.hooks().badformat));
}

// The x in the mode asks for a file that does not exist yet, so a name already taken is reported
// as a failure.
bool writenew(const std::string& path, std::string_view content) {
  platform::OpenResult opened = platform::sharedopen(path, "wbx", platform::ShareMode::DenyWrite);
  if (opened.stream == nullptr) return false;
  const bool written =
      std::fwrite(content.data(), 1, content.size(), opened.stream) == content.size();
  // The close comes first in the expression so that it runs even after a short write; buffered
  // data can still fail to reach the disk at that point, so its result counts too.
  return opened.stream.close() && written;
}

// The message is entered in the room first, because its number gives the file its name. A file
// that cannot be written therefore has to take the entry back out.
void deliverpublic(Context& ctx, const Reply& reply) {
  const RoomNumber room{reply.head.conference};
  if (room < RoomNumber{1} || room > RoomNumber{kLastReachableRoom} || !mayenter(ctx, room)) return;
  gotoroom(ctx, room);
  // Sized from the reply's blocks, header block included, not from the file written below: three
  // blocks give 3 * 128 + 32 = 416.
  const std::int64_t size = reply.blocks * static_cast<std::int64_t>(kBlockSize) + 32;
  const Stored stored =
      addmessage(ctx, room, size, static_cast<std::int16_t>(ctx.user.usernumber.value()));
  if (stored.number == kNoMessage) {
    reportrefusal(ctx, stored.refusal);
    return;
  }
  makeroomdirectory(ctx, room);
  const std::string path = messagefilepath(ctx.config, room, stored.number);
  if (!writenew(path, header(ctx, mail::HeaderType::Public) + reply.text)) {
    platform::removefile(path);
    withdrawmessage(ctx, room, stored.number);
    ctx.term.printboth("A reply could not be written; nothing was stored.\n");
    return;
  }
  // Reached only when both the entry and its file exist, so a refused or withdrawn reply earns no
  // credit.
  creditpost(ctx, size, 0);
}

// A reply that cannot reach its addressee is not lost: it goes to the caller's own mailbox with a
// notice ahead of the text.
void deliverprivate(Context& ctx, const Reply& reply) {
  UserStore store = callerstore(ctx);
  const UserNumber found = finduser(store, ctx.term, reply.head.to, FindMode::Name, {});
  std::string notice;
  if (found == kNoUser) {
    notice = "REP packet processor unable to deliver,\naddress not found: \"" + reply.head.to +
             "\"\n" + kRule;
  } else if (found == kSeveralUsers) {
    notice = "REP packet processor unable to deliver,\naddress matches more than one account: \"" +
             reply.head.to + "\"\n" + kRule;
  } else if (mail::firstfreeletter(ctx.config, found) > kMailboxFull) {
    notice = "REP packet processor unable to deliver,\naddressee's mailbox is full: \"" +
             reply.head.to + "\"\n" + kRule;
  }
  // The empty notice doubles as the sign that the addressee can be served.
  const UserNumber receiver = notice.empty() ? found : mail::ownmailbox(ctx);
  // The letter is completed under a temporary name and only then placed, so a half-written one
  // never takes a letter number. A result of 0 from placing means failure, and the temporary file
  // is removed.
  const std::string temporary = platform::temporaryname(mail::letterpath(ctx.config, receiver, 0));
  if (!writenew(temporary, header(ctx, mail::HeaderType::Mail) + crlf(notice) + reply.text) ||
      mail::placeletter(ctx.config, receiver, temporary) == 0) {
    platform::removefile(temporary);
    ctx.term.printboth("A letter from the reply packet could not be written.\n");
  }
}

// The reply file as unpacked: a regular file (never a link) within the cap.
bool acceptablereplyfile(Context& ctx, const std::string& path) {
  struct stat info {};
  // Unlike stat, lstat reports on a link itself, so a link fails the regular-file test below.
  if (lstat(platform::hostpath(path).c_str(), &info) != 0) return false;
  if (!S_ISREG(info.st_mode) || info.st_size > kReplyFileCap) {
    ctx.term.printboth("The reply packet holds no usable %s file.\n", {std::string("QAR.MSG")});
    return false;
  }
  return true;
}

void deliver(Context& ctx, const Reply& reply) {
  // Conference 0 means mail even without the private mark, so the room path never sees it.
  if (reply.head.privatemark || reply.head.conference == 0)
    deliverprivate(ctx, reply);
  else
    deliverpublic(ctx, reply);
}

}  // namespace

void qwkimportcommand(Context& ctx, const menu::CommandCall& call) {
  const std::string packetpath(call.first);
  if (!safepacketpath(packetpath)) {
    ctx.term.printboth("The packet name must stay inside the board's directory.\n");
    return;
  }
  if (platform::entrykind(packetpath) != platform::EntryKind::File) {
    ctx.term.printboth("No reply packet has been uploaded yet.\n");
    return;
  }
  const std::string work = workdirectory();
  const std::string replypath = work + "\\QAR.MSG";
  platform::removefile(replypath);  // a stale reply must never be posted again
  const int unzipped = runarchiver(ctx, "pkunzip -o " + packetpath + " " + work + " QAR.MSG");
  // NOTE: unzip, behind pkunzip, exits with 1 for warnings alone (bytes before
  // the archive) and has unpacked; a worse end can leave a damaged file.
  if (unzipped != 0 && unzipped != kUnzipWarned) {
    ctx.term.printboth("The reply packet could not be unpacked.\n");
    platform::removefile(replypath);
    platform::removedirectory(work);
    return;
  }
  if (!acceptablereplyfile(ctx, replypath)) {
    ctx.term.printboth("Error opening %s file.\n", {replypath});
    platform::removefile(replypath);
    platform::removedirectory(work);
    return;
  }
  platform::OpenResult opened =
      platform::sharedopen(replypath, "rb", platform::ShareMode::DenyWrite);
  if (opened.stream == nullptr) {
    ctx.term.printboth("Error opening %s file.\n", {replypath});
    platform::removefile(replypath);
    platform::removedirectory(work);
    return;
  }
  const RoomNumber savedroom = ctx.reading.room;
  // Whole blocks only: 1000 bytes give 7, and the last 104 are ignored. An unknown size counts as
  // 0, which makes the reader stop before any reply.
  const std::int64_t fileblocks =
      platform::filesize(replypath).value_or(0) / static_cast<std::int64_t>(kBlockSize);
  readreplies(opened.stream, fileblocks, [&ctx](const Reply& reply) { deliver(ctx, reply); });
  // The stream is closed before its file is removed.
  opened.stream.reset();
  gotoroom(ctx, savedroom);
  platform::removefile(replypath);
  platform::removedirectory(work);
}

}  // namespace board::offline
