/*
 * Checks how makespace trims the message list when the base outgrows its space, its message count
 * or the free disk space. A table gives each limit in turn and the number of messages that must
 * go, always the oldest first. A second test sets a limit no message can meet, to show that
 * trimming ends at an empty list.
 */
#include "board/messages/makespace.h"

#include <gtest/gtest.h>

#include <memory>

namespace board {
namespace {

// count one-block messages in room 1, numbered from 1.
std::unique_ptr<MessageList> listof(int count) {
  // The bottom stays at slot 0, so count has to be below the 4096 slots of the ring.
  auto list = std::make_unique<MessageList>();
  for (int i = 0; i < count; ++i) {
    list->slots[static_cast<std::size_t>(i)] =
        MessageEntry{1, MessageNumber{static_cast<std::int16_t>(i + 1)}, RoomNumber{1}, 1};
  }
  list->msgstacktop = count;
  list->msgblocksused = count;
  return list;
}

struct SpaceCase {
  const char* what;
  int messages;
  std::int64_t msgspace;
  std::optional<std::int64_t> freebytes;
  int dropped;
};

TEST(MakeSpace, DropsTheOldestUntilEveryLimitHolds) {
  // Every dropped message frees 2048 bytes. Starting at 50000 - 2 * 2048, two drops reach the goal
  // of 50000. Starting at 100, all ten give only 20580, so none is dropped. Starting at 50000 - 10
  // * 2048, the tenth drop just reaches the goal.
  const SpaceCase cases[] = {
      {"within every limit", 10, 910000, 1000000, 0},
      {"blocks over msgspace", 10, 8 * 2048, 1000000, 2},
      {"the 4001st message", 4001, 910000000, 1000000, 1},
      {"low disk that dropping can mend", 10, 910000, 50000 - 2 * 2048, 2},
      {"a disk filled by other files", 10, 910000, 100, 0},
      {"free space unknown", 10, 910000, std::nullopt, 0},
      {"a goal only the whole base reaches", 10, 910000, 50000 - 10 * 2048, 10},
  };
  for (const SpaceCase& c : cases) {
    auto list = listof(c.messages);
    const auto dropped = makespace(*list, SpaceLimits{c.msgspace, 2048, c.freebytes});
    EXPECT_EQ(static_cast<int>(dropped.size()), c.dropped) << c.what;
    EXPECT_EQ(list->count(), c.messages - c.dropped) << c.what;
    EXPECT_EQ(list->msgblocksused, c.messages - c.dropped) << c.what;
    if (!dropped.empty()) {
      EXPECT_EQ(dropped.front().number, MessageNumber{1}) << c.what;
    }
  }
}

TEST(MakeSpace, StopsWhenTheListIsEmpty) {
  auto list = listof(3);
  EXPECT_EQ(makespace(*list, SpaceLimits{0, 2048, 1000000}).size(), 3u);
  EXPECT_EQ(list->count(), 0);
}

}  // namespace
}  // namespace board
