#include "board/messages/messagelistops.h"
#include "board/systemfiles/systemfiles.h"

namespace board {

std::optional<std::int16_t> SystemFiles::addmessageentry(RoomNumber room, std::int16_t author,
                                                         std::int8_t blocks) {
  std::optional<std::int16_t> stored;
  updatemessagelist([&](MessageList& list) {
    std::int16_t highest = highestnumber(list, room).value_or(0);
    // A room at the last number takes no more: a wrapped number would damage the list.
    if (highest == INT16_MAX) return;
    stored = static_cast<std::int16_t>(highest + 1);
    pushentry(list, MessageEntry{author, *stored, room, blocks});
  });
  return stored;
}

}  // namespace board
