/*
 * One linear search of the message list serves all three lookups: the writable form and the
 * copying form both call the const one, and a message that isn't found gives nullptr or an empty
 * optional.
 */
#include "board/messages/findentry.h"

#include <utility>

namespace board {

const MessageEntry* findentry(const MessageList& list, RoomNumber room, MessageNumber number) {
  // The list is a ring, so the index wraps from the last slot to 0, and equal bottom and top mean
  // an empty list. Slots outside that stretch may hold old entries and are not looked at.
  for (std::int32_t i = list.msgstackbottom; i != list.msgstacktop; i = (i + 1) & kSlotMask) {
    const MessageEntry& entry = list.slots[static_cast<std::size_t>(i)];
    if (entry.room == room && entry.number == number) return &entry;
  }
  return nullptr;
}

MessageEntry* findentry(MessageList& list, RoomNumber room, MessageNumber number) {
  // Casting const away is allowed because the caller's list was not const to begin with.
  return const_cast<MessageEntry*>(findentry(std::as_const(list), room, number));
}

std::optional<MessageEntry> findentrycopy(const MessageList& list, RoomNumber room,
                                          MessageNumber number) {
  const MessageEntry* entry = findentry(list, room, number);
  return entry ? std::optional<MessageEntry>(*entry) : std::nullopt;
}

}  // namespace board
