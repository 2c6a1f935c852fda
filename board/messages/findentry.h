// The list entry of one message, looked for from the oldest on.
#pragma once

#include "board/systemfiles/boarddata.h"

namespace board {

const MessageEntry* findentry(const MessageList& list, RoomNumber room, MessageNumber number);
MessageEntry* findentry(MessageList& list, RoomNumber room, MessageNumber number);

}  // namespace board
