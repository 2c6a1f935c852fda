// The list entry of one message, looked for from the oldest on.
#pragma once

#include <optional>

#include "board/systemfiles/boarddata.h"

namespace board {

const MessageEntry* findentry(const MessageList& list, RoomNumber room, MessageNumber number);
MessageEntry* findentry(MessageList& list, RoomNumber room, MessageNumber number);
// A copy of the entry, for a command that asks the caller before it acts and
// so outlives the list as it was read.
std::optional<MessageEntry> findentrycopy(const MessageList& list, RoomNumber room,
                                          MessageNumber number);

}  // namespace board
