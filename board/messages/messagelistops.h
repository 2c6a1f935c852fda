// Questions and changes of the message list that every subsystem shares.
#pragma once

#include <cstdint>
#include <optional>

#include "board/systemfiles/boarddata.h"

namespace board {

// The number of the room's newest entry (deleted ones included); none when
// the room has no entry.
std::optional<MessageNumber> highestnumber(const MessageList& list, RoomNumber room);
// The number of the room's oldest entry; none when the room has no entry.
std::optional<MessageNumber> lowestnumber(const MessageList& list, RoomNumber room);

// Puts an entry at the top; a full ring first drops its oldest entry.
void pushentry(MessageList& list, const MessageEntry& entry);

}  // namespace board
