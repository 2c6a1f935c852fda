/*
 * Trims the message ring from its oldest end until the block, count and disk limits hold, and
 * cleans up the disk afterwards. makespace changes only the list and hands back the dropped
 * entries; removedropped deletes their files once the list is written.
 */
#include "board/messages/makespace.h"

#include "board/messages/messagelistops.h"
#include "board/messages/messagepath.h"
#include "platform/dosfile.h"

namespace board {

std::vector<MessageEntry> makespace(MessageList& list, const SpaceLimits& limits) {
  const std::int64_t blocksize = limits.blocksize > 0 ? limits.blocksize : 1;
  const std::int64_t free = limits.freebytes.value_or(kFreeSpaceGoal);
  // With 10000 bytes free, 20 blocks of 2048 could bring the total to 50960, so the disk goal
  // counts; 15 blocks reach only 40720, and it is ignored. Unknown free space is taken as the goal
  // itself and so drops nothing.
  const bool spacereachable = free + std::int64_t{list.msgblocksused} * blocksize >= kFreeSpaceGoal;
  std::int64_t freed = 0;
  auto broken = [&] {
    if (std::int64_t{list.msgblocksused} * blocksize > limits.msgspace) return true;
    if (list.count() > kMaxMessages) return true;
    return spacereachable && free + freed < kFreeSpaceGoal;
  };
  std::vector<MessageEntry> dropped;
  while (list.count() > 0 && broken()) {
    MessageEntry& oldest = list.slots[static_cast<std::size_t>(list.msgstackbottom)];
    list.msgblocksused -= oldest.blocks;
    freed += std::int64_t{oldest.blocks} * blocksize;
    // A slot already without a room still leaves the ring and gives its blocks back, but it is not
    // returned, as it names no message file. The copy must be taken before the room is cleared.
    if (oldest.room != kNoRoom) dropped.push_back(oldest);
    oldest.room = kNoRoom;
    list.msgstackbottom = (list.msgstackbottom + 1) & kSlotMask;
  }
  return dropped;
}

bool spaceoutofreach(const MessageList& list, const SpaceLimits& limits) {
  if (!limits.freebytes || *limits.freebytes >= kFreeSpaceGoal) return false;
  const std::int64_t blocksize = limits.blocksize > 0 ? limits.blocksize : 1;
  return *limits.freebytes + std::int64_t{list.msgblocksused} * blocksize < kFreeSpaceGoal;
}

void removedropped(const Config& config, const MessageList& list,
                   const std::vector<MessageEntry>& dropped) {
  for (const MessageEntry& entry : dropped) {
    platform::removefile(messagefilepath(config, entry.room, entry.number));
    // The directory goes only when the list holds no more messages for the room, so the list
    // passed in must be the one already trimmed.
    if (config.roomsindirs != 0 && !highestnumber(list, entry.room))
      platform::removedirectory(roomdirectory(config, entry.room));
  }
}

}  // namespace board
