/*
 * Numbers messages in the shared list and keeps its block total in step with its entries.
 * storemessage works out a size and hands over to addmessage, which picks the number, adds the
 * entry and makes space inside one list update. If the file then cannot be written,
 * withdrawmessage undoes the entry; markdeleted only empties it. Changes to entries go through
 * ctx.system.updatemessagelist, so a number read outside it is only provisional.
 */
#include "board/messages/storemessage.h"

#include <algorithm>

#include "board/messages/findentry.h"
#include "board/messages/makespace.h"
#include "board/messages/messagelistops.h"
#include "board/messages/messagepath.h"
#include "board/messages/roomnumbers.h"
#include "board/system/context.h"
#include "platform/dosfile.h"

namespace board {

namespace {

SpaceLimits limitsof(const Context& ctx) {
  SpaceLimits limits;
  limits.msgspace = ctx.config.msgspace;
  limits.blocksize = ctx.run.messageblocksize;
  if (const auto space = platform::diskspace(ctx.config.msgdir))
    limits.freebytes = space->freebytes;
  return limits;
}

}  // namespace

// The result is at least 1, which leaves 0 free to mean a deleted entry. An exact multiple takes
// one block more: with 1024-byte blocks, 1023 bytes give 1 and 1024 give 2. A block size below 1
// counts as 1, so the division cannot fail.
std::int64_t blocksfor(const Context& ctx, std::int64_t size) {
  const std::int64_t blocksize = std::max<std::int64_t>(1, ctx.run.messageblocksize);
  return std::max<std::int64_t>(0, size) / blocksize + 1;
}

Stored addmessage(Context& ctx, RoomNumber room, std::int64_t size, std::int16_t author) {
  const std::int64_t blocks = blocksfor(ctx, size);
  if (blocks > kMaxMessageBlocks) return {kNoMessage, StoreRefusal::TooLong};
  const SpaceLimits limits = limitsof(ctx);
  // This refusal stands if the update never runs the lambda below.
  Stored stored{kNoMessage, StoreRefusal::ListUnreadable};
  std::vector<MessageEntry> dropped;
  ctx.system.updatemessagelist([&](MessageList& list) {
    const MessageNumber highest = highestnumber(list, room).value_or(kNoMessage);
    // NOTE: a disk filled by something else would otherwise cost every
    // older message at each post and still leave no room.
    if (spaceoutofreach(list, limits)) {
      stored.refusal = StoreRefusal::DiskFull;
      return;
    }
    if (highest == MessageNumber{INT16_MAX}) {
      stored.refusal = StoreRefusal::RoomFull;
      return;
    }
    stored = {numberafter(highest), StoreRefusal::None};
    // The cast to one signed byte cannot overflow, because more than 127 blocks were refused
    // above. The entry goes in before makespace, so the limits are applied with the new message
    // counted.
    pushentry(list, MessageEntry{author, stored.number, room, static_cast<std::int8_t>(blocks)});
    dropped = makespace(list, limits);
  });
  removedropped(ctx.config, ctx.system.board.messages, dropped);
  refreshroom(ctx);
  return stored;
}

bool markdeleted(Context& ctx, RoomNumber room, MessageNumber number) {
  bool found = false;
  ctx.system.updatemessagelist([&](MessageList& list) {
    MessageEntry* entry = findentry(list, room, number);
    if (!entry) return;
    found = true;
    // Clearing the blocks after subtracting them makes a repeated call harmless: a total of 50
    // less 3 is 47, and the next call subtracts 0 and still returns true.
    list.msgblocksused -= entry->blocks;
    entry->blocks = 0;
  });
  return found;
}

void withdrawmessage(Context& ctx, RoomNumber room, MessageNumber number) {
  ctx.system.updatemessagelist([&](MessageList& list) {
    MessageEntry* entry = findentry(list, room, number);
    if (!entry) return;
    list.msgblocksused -= entry->blocks;
    entry->blocks = 0;
    entry->room = kNoRoom;  // no room's numbers count it any more
    // The top is the slot after the newest entry, and the mask wraps it from slot 0 to the ring's
    // last slot. The top steps back only if the withdrawn entry is still the newest; otherwise the
    // slot stays, under no room.
    const std::int32_t top = (list.msgstacktop - 1) & kSlotMask;
    if (list.count() > 0 && entry == &list.slots[static_cast<std::size_t>(top)])
      list.msgstacktop = top;
  });
  refreshroom(ctx);
}

void reportrefusal(Context& ctx, StoreRefusal refusal) {
  switch (refusal) {
    case StoreRefusal::TooLong:
      ctx.term.printboth("This message is too long to be stored.\n");
      break;
    case StoreRefusal::RoomFull:
      ctx.term.printboth(
          "This room is full: it takes no more messages until the sysop clears it.\n");
      break;
    case StoreRefusal::ListUnreadable:
      ctx.term.printboth("The message list could not be changed; nothing was stored.\n");
      break;
    case StoreRefusal::DiskFull:
      ctx.term.printboth(
          "The disk is too full to store your message; nothing was stored. Please tell the "
          "sysop.\n");
      ctx.log.printtolog("post refused: the message disk is full\n");
      break;
    case StoreRefusal::None:
      break;
  }
}

void makeroomdirectory(const Context& ctx, RoomNumber room) {
  if (ctx.config.roomsindirs != 0) platform::makedirectory(roomdirectory(ctx.config, room));
}

MessageNumber storemessage(Context& ctx, RoomNumber room, std::int64_t size, std::int16_t author) {
  // Used only to find the file and to notice a room's first message; the number returned is the
  // one addmessage chose.
  const MessageNumber next = numberafter(roombounds(ctx.system.board.messages, room).highest);
  if (next == MessageNumber{1}) makeroomdirectory(ctx, room);
  if (size == 0) size = platform::filesize(messagefilepath(ctx.config, room, next)).value_or(0);
  const Stored stored = addmessage(ctx, room, size, author == 0 ? kUnknownAuthor : author);
  return stored.number;
}

}  // namespace board
