/*
 * Searches and extends the ring of message entries. Entries run from msgstackbottom, the oldest,
 * to the slot just before msgstacktop, so the search for the newest steps back from the top and
 * the search for the oldest steps forward from the bottom. Each stops at the room's first hit.
 */
#include "board/messages/messagelistops.h"

namespace board {

namespace {

// The block count wraps as its 32 bits do on disk instead of overflowing.
void addblocks(MessageList& list, std::int64_t blocks) {
  list.msgblocksused =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(list.msgblocksused + blocks));
}

}  // namespace

std::optional<MessageNumber> highestnumber(const MessageList& list, RoomNumber room) {
  for (std::int32_t i = (list.msgstacktop - 1) & kSlotMask, left = list.count(); left > 0;
       i = (i - 1) & kSlotMask, --left) {
    if (list.slots[i].room == room) return list.slots[i].number;
  }
  return std::nullopt;
}

std::optional<MessageNumber> lowestnumber(const MessageList& list, RoomNumber room) {
  for (std::int32_t i = list.msgstackbottom; i != list.msgstacktop; i = (i + 1) & kSlotMask) {
    if (list.slots[i].room == room) return list.slots[i].number;
  }
  return std::nullopt;
}

void pushentry(MessageList& list, const MessageEntry& entry) {
  // One slot stays free, because equal top and bottom mean an empty ring. The dropped entry's
  // blocks are subtracted before its slot is given up.
  if (list.count() == kSlotMask) {
    addblocks(list, -list.slots[list.msgstackbottom].blocks);
    list.msgstackbottom = (list.msgstackbottom + 1) & kSlotMask;
  }
  list.slots[list.msgstacktop] = entry;
  list.msgstacktop = (list.msgstacktop + 1) & kSlotMask;
  addblocks(list, entry.blocks);
}

}  // namespace board
