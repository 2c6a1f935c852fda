// MSGLIST.DAT: a 256-byte header and the 4096 six-byte message list slots,
// little-endian; and the older text form of the same list (also the dump
// msglist.txt).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/systemfiles/boarddata.h"

namespace board {

namespace msglistfield {
inline constexpr std::size_t version = 0, firstsubroom = 2, msgblocksused = 4, msgstackbottom = 8,
                             msgstacktop = 12;
inline constexpr std::size_t headerbytes = 256, slotbytes = 6;
inline constexpr std::size_t filebytes = headerbytes + slotbytes * kMessageSlots;  // 24832
// Within a slot.
inline constexpr std::size_t author = 0, number = 2, room = 4, blocks = 5;
}  // namespace msglistfield

inline constexpr std::uint16_t kMessageListVersion = 2;
inline constexpr std::uint16_t kFirstSubBoardRoom = 100;

std::vector<std::uint8_t> encodemessagelist(const MessageList& list);

enum class MessageListRead { Ok, OlderLayout, ShortHeader, ShortSlots };

// Takes the three header values and the slots; the positions are kept
// within the ring. Stops at the first part that is missing.
MessageListRead decodemessagelist(std::string_view bytes, MessageList& list);

// The first slot from bottom to top whose entry is damaged (a negative
// number or blocks, a room above 200); -1 when none is.
int firstdamagedslot(const MessageList& list);

// The text form: three counter lines, one line per entry from bottom to top.
std::string encodemessagelisttext(const MessageList& list);

struct TextListProblem {
  bool tooshort = false;  // the text ended before the last entry
  int slot = 0;           // the slot of a bad line
  MessageEntry entry;     // what could be read of it
  std::string line;       // the bad line as read
};

// Reads the text form; the problem found first, or none.
std::optional<TextListProblem> decodemessagelisttext(std::string_view bytes, MessageList& list);

}  // namespace board
