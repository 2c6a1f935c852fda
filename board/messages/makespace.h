// Keeping the message base inside its limits: the oldest messages leave the
// list when it holds too many blocks, too many messages, or the disk runs low.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/system/config.h"
#include "board/systemfiles/boarddata.h"

namespace board {

inline constexpr std::int32_t kMaxMessages = 4000;
inline constexpr std::int64_t kFreeSpaceGoal = 50000;

struct SpaceLimits {
  std::int64_t msgspace = 910000;  // bytes the messages may take
  std::int32_t blocksize = 2048;
  std::optional<std::int64_t> freebytes;  // none when the disk could not be asked
};

// Drops the oldest entries until the limits hold and returns them. Free disk
// space counts only while dropping messages can still reach the goal, so a
// disk filled by other files leaves the message base alone.
std::vector<MessageEntry> makespace(MessageList& list, const SpaceLimits& limits);

// True when the disk is below the free-space goal and dropping every stored
// message would still not reach it: a new message is then refused, and
// nothing is dropped for it.
bool spaceoutofreach(const MessageList& list, const SpaceLimits& limits);

// After the list is written: the files of the dropped entries, and with
// RoomsInDirs the directory of a room left without entries.
void removedropped(const Config& config, const MessageList& list,
                   const std::vector<MessageEntry>& dropped);

}  // namespace board
