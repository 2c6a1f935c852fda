/*
 * Answers the calling board's commands during an exchange. serveexchange wraps the call's port in
 * a line and runs a Server, which reloads the message list, notes its top, says "ready" and then
 * handles one command line at a time until the peer leaves, falls silent or something fails.
 * Downloads run from the account's newscan mark to that noted top. The mark moves to the same top
 * only after "exit", so after a broken exchange the next one starts from the old mark.
 */
#include "board/net/netserve.h"

#include <charconv>
#include <string>

#include "board/logon/lockfile.h"
#include "board/messages/findentry.h"
#include "board/messages/messagepath.h"
#include "board/messages/roomaccess.h"
#include "board/messages/roomnumbers.h"
#include "board/net/netmessage.h"
#include "board/system/context.h"
#include "board/transfer/portlink.h"

namespace board::net {
namespace {

constexpr std::int64_t kCommandSeconds = 20;
constexpr std::size_t kCommandMax = 80;
// Unknown commands and rooms that may not be used cost one each; at 0 the exchange ends as Failed.
constexpr int kErrorBudget = 50;
constexpr std::uint8_t kCancelByte = 24;

// A peer's text in a log line: its control characters would garble the log.
std::string printable(std::string_view text) {
  // Bytes from 128 up stay as they are; without the cast they would be negative where char is
  // signed and count as control characters.
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '.';
  return out;
}

// Holds one exchange's state. The command handlers return true to go on, even after a refusal, and
// false once end has set result_.
class Server {
 public:
  Server(Context& ctx, NetLine& line)
      : ctx_(ctx), line_(line), budget_(exchangebudget(ctx.config)) {}

  ServeResult run() {
    reloadlist();
    // Taken after the reload and before "ready": messages stored later, the peer's own uploads
    // among them, lie past it and wait for the next exchange.
    result_.seentop = ctx_.system.board.messages.msgstacktop;
    line_.send("ready\r\n");
    line_.trace(30);
    std::string command;
    for (;;) {
      // The carrier is not asked first: a caller's last command ("exit") can
      // still be in the line's buffer when its hang-up has already arrived.
      if (line_.readline(command, kCommandMax, kCommandSeconds) == LineRead::Timeout) {
        if (line_.carrier()) return end(ServeEnd::Silence);
        ctx_.term.printlocal("lost carrier\n");
        return end(ServeEnd::LostCarrier);
      }
      if (!runcommand(command)) return result_;
      if (errors_ <= 0) return end(ServeEnd::Failed);
    }
  }

 private:
  ServeResult& end(ServeEnd how) {
    result_.end = how;
    return result_;
  }

  // False when the exchange is over.
  bool runcommand(const std::string& command) {
    const std::string_view text = command;
    // Words are matched by their beginning and in lower case only, so "exit now" also ends the
    // exchange.
    if (text.starts_with("error")) {
      ctx_.log.printtolog("net, error command sent by remote\n");
      end(ServeEnd::Failed);
      return false;
    }
    if (text.starts_with("exit")) {
      ctx_.log.printtolog("net, exit\n");
      end(ServeEnd::Exit);
      return false;
    }
    if (text.starts_with("download")) return download(RoomNumber{roomargument(text, 8)});
    if (text.starts_with("upload")) return upload(RoomNumber{roomargument(text, 6)});
    std::string answer = "error ";
    answer += static_cast<char>(kCancelByte);
    answer += " unknown command '" + command + "'\n";
    line_.send(answer);
    ctx_.log.printtolog("net, error, unknown command '%s'\n", {printable(command)});
    --errors_;
    return true;
  }

  // Answers the peer and charges the error itself, so the callers only have to return.
  bool bogus(RoomNumber room) {
    if (exchangeroom(ctx_, room)) return false;
    line_.send("error bogus room number " + std::to_string(room.value()) + "\r\n");
    ctx_.log.printtolog("net, error, bogus room number %d\r\n", {room.value()});
    --errors_;
    return true;
  }

  bool download(RoomNumber room) {
    if (bogus(room)) return true;
    gotoroom(ctx_, room);
    if (!mayenter(ctx_, room)) {
      line_.send("error no access to room\r\n");
      ctx_.log.printtolog("net, error, no access to room %d\r\n", {room.value()});
      --errors_;
      return true;
    }
    ctx_.log.printtolog("net, download %d\n", {room.value()});
    line_.trace(31);
    const MessageList& list = ctx_.system.board.messages;
    const std::int32_t from = markslot(list, ctx_.user.record.newscanmark);
    const MessageNumber first = firstatorafter(list, room, from);
    const MessageNumber last = lastbefore(list, room, from, result_.seentop);
    for (MessageNumber number = first; number <= last; ++number) {
      const MessageEntry* entry = findentry(ctx_.system.board.messages, room, number);
      // The numbers from first to last are expected to have no gaps; a missing entry ends the
      // exchange as Failed, which keeps the mark from moving past it.
      if (entry == nullptr) {
        ctx_.term.printlocal("Unable to find message %d in room %d in msglist.dat\n\n",
                             {number.value(), room.value()});
        ctx_.log.printtolog("Unable to find message %d in room %d in msglist.dat\n\n",
                            {number.value(), room.value()});
        end(ServeEnd::Failed);
        return false;
      }
      // Deleted messages and the peer's own never travel.
      if (entry->blocks == 0 || entry->author == ctx_.user.usernumber.value()) continue;
      // The peer asked by this board's room number, so the upload command repeats that number.
      if (!sendmessage(ctx_, line_, room.value(), messagefilepath(ctx_.config, room, number))) {
        end(ServeEnd::Failed);
        return false;
      }
      ++budget_.sent;
    }
    // Sent even when the room had nothing to offer, so the peer knows it is finished.
    line_.send("done\r\n");
    line_.trace(32);
    return true;
  }

  bool upload(RoomNumber room) {
    if (bogus(room)) return true;
    if (!mayenter(ctx_, room)) {
      line_.send("error no access to room " + std::to_string(room.value()) + "\r\n");
      ctx_.log.printtolog("net, error, no access to room %d\n", {room.value()});
      --errors_;
      return true;
    }
    ctx_.log.printtolog("net, upload %d\n", {room.value()});
    // Stored under the peer's own account, which is how download knows not to send these messages
    // back.
    const auto author = static_cast<std::int16_t>(ctx_.user.usernumber.value());
    if (receivemessage(ctx_, line_, room, author, budget_) == Received::Failed) {
      end(ServeEnd::Failed);
      return false;
    }
    return true;
  }

  // Other nodes may have posted since this node last read the list.
  void reloadlist() {
    if (line::TrackedStream stream = ctx_.system.readmessagelist(FileMode::ReadOnly))
      stream.close();
  }

  Context& ctx_;
  NetLine& line_;
  ExchangeBudget budget_;
  ServeResult result_;
  int errors_ = kErrorBudget;
};

}  // namespace

ServeResult netserve(Context& ctx, NetLine& line) {
  return Server(ctx, line).run();
}

// "download 12" with 8 gives 12, and so does "download12"; reading stops at the first character
// that is no digit. A command no longer than the word gives 0.
int roomargument(std::string_view command, std::size_t wordlength) {
  std::string_view rest = command.substr(std::min(wordlength, command.size()));
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  (void)end;
  // from_chars leaves value untouched on overflow, so the sign picks the limit; exchangeroom turns
  // both down.
  if (ec == std::errc::result_out_of_range) return rest.starts_with('-') ? INT32_MIN : INT32_MAX;
  if (ec != std::errc()) return 0;
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

bool exchangeroom(const Context& ctx, RoomNumber room) {
  // Tested before the lookup, because a number outside the range must not be used to index the
  // rooms.
  if (room < RoomNumber{1} || room > RoomNumber{kLastReachableRoom}) return false;
  const std::int16_t level = ctx.system.board.rooms[room.slot()].level;
  return level != kUnusedRoomLevel && level != kEndOfRoomsLevel;
}

std::int32_t markslot(const MessageList& list, std::int16_t mark) {
  // With the oldest entry in slot 100 and 50 entries, mark 120 is 20 slots on and is kept, while
  // 90 wraps round to a large distance and becomes 100. A distance of exactly 50, just past the
  // newest entry, is kept too and means nothing is new.
  const std::int32_t slot = mark & kSlotMask;
  // A mark the list has moved past (or never reached) counts from the oldest entry.
  if (((slot - list.msgstackbottom) & kSlotMask) > list.count()) return list.msgstackbottom;
  return slot;
}

// Walks the ring from from up to but not including top, wrapping at the end of the array. When
// both are the same slot nothing is looked at and the result is kNoMessage.
MessageNumber lastbefore(const MessageList& list, RoomNumber room, std::int32_t from,
                         std::int32_t top) {
  MessageNumber last = kNoMessage;
  for (std::int32_t slot = from & kSlotMask; slot != (top & kSlotMask);
       slot = (slot + 1) & kSlotMask) {
    const MessageEntry& entry = list.slots[static_cast<std::size_t>(slot)];
    if (entry.room == room && entry.number > last) last = entry.number;
  }
  return last;
}

void serveexchange(Context& ctx) {
  writelocation(ctx, ctx.texts.itemtext(395));
  ctx.term.flushline();
  PortLink link(ctx.port.get(), ctx.clock, ctx.term, CarrierRule::EndsOnLoss);
  NetLine line(link);
  const ServeResult result = netserve(ctx, line);
  // The next exchange starts after what this one saw, but only when the
  // peer said it had it all.
  if (result.end == ServeEnd::Exit) {
    // The mark is kept in 16 bits; markslot masks it back to a slot when it is next read.
    ctx.user.record.newscanmark = static_cast<std::int16_t>(result.seentop);
    ctx.user.record.newscanmark2 = static_cast<std::int16_t>(result.seentop);
  }
}

}  // namespace board::net
