// The game's buffers in the guarded heap: a damaged guard is found by the
// check on every eleventh allocation while the caller plays, or when memory
// runs out, and the door ends with "Out of memory" and exit code 90.
#include "kaverna/runtime/doorheap.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "kaverna/doorgameio.h"
#include "kaverna/game/game.h"
#include "kaverna/runtime/startup.h"
#include "tests/kaverna/game/scriptedgame.h"

namespace kaverna {
namespace {

class DoorHeapTest : public ::testing::Test {
 protected:
  void type(std::string_view text) {
    for (char c : text) console->pushkey({static_cast<std::uint8_t>(c), 0});
  }

  std::string local;
  line::GuardedHeap heap{doorheaphooks([this](std::string_view text) { local += text; }),
                         kDoorHeapCheckEvery};
  platform::FakeClock clock;
  std::unique_ptr<platform::Console> console = platform::Console::headless();
};

TEST_F(DoorHeapTest, AnOverwriteEndsTheGameAtTheEleventhAllocation) {
  DoorLine door(clock, *console, nullptr);
  DoorGameIO io(door, heap);
  Game game(io, heap);  // its parts and its engine: two allocations
  ASSERT_TRUE(game.open_texts(test::source_path("sample/doors/kaverna")));
  game.initialise();
  const line::GuardedBlock overrun(heap, 8);
  overrun.bytes().data()[8] = 'x';  // one byte past the end
  type("no\r");
  for (int i = 0; i < 20; ++i) type("look\r");
  int turns = 0;
  EXPECT_THROW(
      {
        game.ask_instructions();
        while (game.status() == GameStatus::Playing) {
          game.play_turn();
          ++turns;
        }
      },
      std::bad_alloc);
  // Three blocks and the instructions question's line, then six whole turns:
  // the seventh turn's line is the eleventh allocation.
  EXPECT_EQ(turns, 6);
  EXPECT_EQ(local, "CRITICAL ERROR: Memory overwrite\n   _heapset() = 1\n");
  EXPECT_EQ(outofmemoryend([this](std::string_view text) { local += text; }), 90);
  EXPECT_EQ(local, "CRITICAL ERROR: Memory overwrite\n   _heapset() = 1\n\n\nOut of memory\n\n");
}

TEST_F(DoorHeapTest, RunningOutOfMemoryLooksAtTheHeapFirst) {
  struct Case {
    bool damaged;
    const char* said;
  };
  const Case cases[] = {
      {false, ""},
      {true, "\nCRITICAL ERROR: Memory corrupted\n   _heapset() = 1\n"},
  };
  for (const Case& c : cases) {
    local.clear();
    const line::GuardedBlock state(heap, 16);
    if (c.damaged) state.bytes().data()[-1] = 0;  // just before the start
    heap.failnext(2);                             // the allocation and its retry after compacting
    EXPECT_THROW(static_cast<void>(line::GuardedBlock(heap, 100)), std::bad_alloc);
    EXPECT_EQ(local, c.said) << c.damaged;
    if (c.damaged) state.bytes().data()[-1] = 0xA5;  // so the next case starts sound
  }
}

}  // namespace
}  // namespace kaverna
