/*
 * Carries single messages over the line in both directions. A message going out gets a "Posted at"
 * line if it has none, is announced with an upload command and sent by XMODEM. One coming in is
 * received into a temporary file, checked against the budget and for this board's own heading,
 * trimmed, entered in the message list and only then moved to its final name. The budget is shared
 * by the calls of one exchange, so a file received leaves less for the next.
 */
#include "board/net/netmessage.h"

#include <cstdio>
#include <vector>

#include "board/callwait/statusbar.h"
#include "board/messages/messagepath.h"
#include "board/messages/roomnumbers.h"
#include "board/messages/storemessage.h"
#include "board/net/cappedlink.h"
#include "board/system/context.h"
#include "board/transfer/xmodem.h"
#include "platform/dosfile.h"

namespace board::net {
namespace {

constexpr int kUploadTries = 5;
constexpr std::int64_t kErrorWaitMs = -200;
constexpr std::int64_t kAfterSendQuietMs = 100;
constexpr std::int64_t kBeforeReceiveQuietMs = 500;
constexpr std::size_t kAnswerMax = 80;
constexpr std::uint8_t kPad = 0x1A;

// The result of close counts too, since buffered data may fail to reach the disk only then. A
// failure can leave a partial file, which the callers remove.
bool writewhole(const std::string& path, std::string_view text) {
  platform::OpenResult opened = platform::sharedopen(path, "wb", platform::ShareMode::DenyAll);
  if (opened.stream == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), opened.stream) == text.size();
  return opened.stream.close() && written;
}

// Leading blanks and line ends are skipped and case matters: "\r\nPosted at" counts, "posted at"
// does not.
bool startsposted(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  const std::string_view word = text.substr(start, 10);
  return word.starts_with("Posted");
}

// The CR is dropped so that a line ended by CR LF equals the same line ended by LF alone. The
// result points into text and must not outlive it.
std::string_view firstline(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// XMODEM pads the last block; the stored text ends where the message does.
std::size_t withoutpadding(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && static_cast<std::uint8_t>(text[end - 1]) == kPad) --end;
  return end;
}

}  // namespace

ExchangeBudget exchangebudget(const Config& config) {
  ExchangeBudget budget;
  budget.messagebytes = std::int64_t{config.netmessagemaxk} * 1024;
  budget.bytesleft = std::int64_t{config.netexchangemaxk} * 1024;
  return budget;
}

// Used both to mark outgoing messages and to recognise them in receivemessage; a change of bbsname
// or of this wording makes messages already on their way look foreign when they return.
std::string postedatline(const Config& config) {
  return "Posted at " + config.bbsname + "\r\n";
}

bool sendmessage(Context& ctx, NetLine& line, int remoteroom, const std::string& path) {
  std::optional<std::string> text = platform::readsharedfile(path, platform::ShareMode::DenyWrite);
  if (!text) {
    ctx.term.printlocal("net: the message file %s cannot be read; it is not sent\n", {path});
    // True although nothing was sent: one unreadable file does not end the exchange.
    return true;
  }
  std::string sendpath = path;
  std::string outpath;
  if (!startsposted(*text)) {
    // NOTE: each node has its own netout.tmp, so two exchanges at once never share it.
    outpath = platform::temporaryname("netout.tmp");
    if (!writewhole(outpath, postedatline(ctx.config) + *text)) {
      platform::removefile(outpath);
      ctx.term.printlocal("net: netout.tmp cannot be written\n");
      return false;
    }
    sendpath = outpath;
  }
  line.trace(10);
  bool ready = false;
  std::string answer;
  for (int attempt = 0; attempt < kUploadTries && !ready; ++attempt) {
    line.send("upload " + std::to_string(remoteroom) + "\r\n");
    // Silence means yes: 200 ms without an "error" line counts as ready. Only a refusal leads to
    // another attempt, up to five in all.
    ready = !line.waitfor(answer, kAnswerMax, kErrorWaitMs, "error");
  }
  bool sent = false;
  if (ready) {
    line.trace(11);
    sent = xmodemsendfile(line.link(), sendpath) == TransferOutcome::Completed;
    line.quiet(kAfterSendQuietMs);
  }
  if (!outpath.empty()) platform::removefile(outpath);
  line.trace(sent ? 12 : 13);
  return sent;
}

Received receivemessage(Context& ctx, NetLine& line, RoomNumber room, std::int16_t author,
                        ExchangeBudget& budget) {
  const RoomBounds bounds = roombounds(ctx.system.board.messages, room);
  // A room without messages may have no directory yet, and the temporary file is named after a
  // path in it.
  if (bounds.highest == kNoMessage) makeroomdirectory(ctx, room);
  // A name of this node's own: two nodes may receive into one room at once.
  const std::string temp = platform::temporaryname(
      messagefilepath(ctx.config, room, MessageNumber{bounds.highest.value() + 1}) + "TMP");
  line.trace(20);
  line.quiet(kBeforeReceiveQuietMs);
  // The transfer is cancelled only past what the whole exchange may still
  // take; a message over its own cap is received whole and thrown away, so
  // the sender goes on with the next one.
  CappedLink capped(line.link(), budget.bytesleft + budget.bytesleft / 16 + 1024);
  // With 102400 bytes left, the limit given to capped is 102400 + 6400 + 1024 = 109824 bytes.
  const TransferOutcome outcome = xmodemrecvfile(capped, temp);
  statusbar(ctx);
  if (outcome != TransferOutcome::Completed) {
    platform::removefile(temp);
    line.trace(21);
    if (capped.over()) {
      ctx.term.printlocal("net: the exchange passed its cap of %ld bytes\n",
                          {std::int64_t{ctx.config.netexchangemaxk} * 1024});
      ctx.log.printtolog("net, the exchange passed its cap of %ld bytes\n",
                         {std::int64_t{ctx.config.netexchangemaxk} * 1024});
    }
    return Received::Failed;
  }
  std::optional<std::string> text = platform::readsharedfile(temp, platform::ShareMode::DenyWrite);
  if (!text) {
    platform::removefile(temp);
    return Received::Failed;
  }
  // Counted with padding and before the checks, so messages that are thrown away below use up the
  // allowance too.
  budget.bytesleft -= static_cast<std::int64_t>(text->size());
  const std::size_t size = withoutpadding(*text);
  std::string_view message(text->data(), size);
  if (static_cast<std::int64_t>(size) > budget.messagebytes) {
    platform::removefile(temp);
    ctx.term.printlocal("net: a message of %ld bytes was over the cap and not stored\n",
                        {static_cast<std::int64_t>(size)});
    ctx.log.printtolog("net, a message of %ld bytes was over the cap and not stored\n",
                       {static_cast<std::int64_t>(size)});
    return Received::Skipped;
  }
  // A message that began on this board has come round: it is here already.
  const bool ours = firstline(message) == firstline(postedatline(ctx.config));
  if (ours || size == 0) {
    platform::removefile(temp);
    line.trace(22);
    return Received::Skipped;
  }
  // The file must be as long as the size given to addmessage: a 300-byte message sent in 128-byte
  // blocks arrives as 384 bytes and is rewritten without the last 84.
  if (size != text->size() && !writewhole(temp, message)) {
    platform::removefile(temp);
    return Received::Failed;
  }
  // The list assigns the number here; the one in temp's name was only a forecast, which another
  // node may have taken meanwhile.
  const Stored stored = addmessage(ctx, room, static_cast<std::int64_t>(size), author);
  if (stored.number == kNoMessage) {
    platform::removefile(temp);
    ctx.term.printlocal("net: a message for room %d was not stored\n", {room.value()});
    ctx.log.printtolog("net, a message for room %d was not stored\n", {room.value()});
    // Only a message too long for the list is the message's own fault.
    return stored.refusal == StoreRefusal::TooLong ? Received::Skipped : Received::Failed;
  }
  if (platform::movenew(temp, messagefilepath(ctx.config, room, stored.number)) !=
      platform::MoveResult::Moved) {
    // The entry was made first, so it has to be taken back, or the list would name a message that
    // has no file.
    withdrawmessage(ctx, room, stored.number);
    platform::removefile(temp);
    ctx.term.printlocal("net: message %d of room %d could not be stored\n",
                        {stored.number.value(), room.value()});
    return Received::Failed;
  }
  ++budget.received;
  line.trace(23);
  return Received::Stored;
}

}  // namespace board::net
