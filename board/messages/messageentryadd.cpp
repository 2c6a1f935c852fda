#include "board/messages/messagelistops.h"
#include "board/systemfiles/systemfiles.h"

namespace board {

std::optional<MessageNumber> SystemFiles::addmessageentry(RoomNumber room, std::int16_t author,
                                                          std::int8_t blocks) {
  std::optional<MessageNumber> stored;
  updatemessagelist([&](MessageList& list) {
    const MessageNumber highest = highestnumber(list, room).value_or(kNoMessage);
    // A room at the last number takes no more: a wrapped number would damage the list.
    if (highest == MessageNumber{INT16_MAX}) return;
    stored = numberafter(highest);
    pushentry(list, MessageEntry{author, *stored, room, blocks});
  });
  return stored;
}

}  // namespace board
