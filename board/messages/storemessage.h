// Adding public messages to the message list: the locked cycle that fixes a
// message's number, and storemessage for files written by other paths.
#pragma once

#include <cstdint>
#include <optional>

#include "board/systemfiles/recordnumbers.h"

namespace board {

struct Context;

// A list entry's block count is one signed byte.
inline constexpr std::int64_t kMaxMessageBlocks = 127;

enum class StoreRefusal { None, TooLong, RoomFull, ListUnreadable, DiskFull };

struct Stored {
  MessageNumber number;  // none when refused
  StoreRefusal refusal = StoreRefusal::None;
};

std::int64_t blocksfor(const Context& ctx, std::int64_t size);
// Re-reads the list, takes the room's next number, adds the entry, keeps the
// limits and writes the list, all under the one exclusive open.
Stored addmessage(Context& ctx, RoomNumber room, std::int64_t size, std::int16_t author);
// Takes a stored message out of the list's count of blocks; its number stays.
bool markdeleted(Context& ctx, RoomNumber room, MessageNumber number);
// Takes back an entry whose file could not be written, so that the room's
// highest number is what it was before.
void withdrawmessage(Context& ctx, RoomNumber room, MessageNumber number);
// Says on both screens why a message was not stored.
void reportrefusal(Context& ctx, StoreRefusal refusal);
// Makes sure the room's directory exists when RoomsInDirs is set.
void makeroomdirectory(const Context& ctx, RoomNumber room);

// An entry for a message whose file is (or will be) at the next number's
// path; size 0 takes the size from that file. The number, none when refused.
MessageNumber storemessage(Context& ctx, RoomNumber room, std::int64_t size, std::int16_t author);

}  // namespace board
