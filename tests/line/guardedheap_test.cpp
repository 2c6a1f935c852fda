/*
 * Exercises a heap that zero-fills its blocks, retries once when memory is short and looks for
 * overwrites at intervals. Its hooks collect the messages in strings and throw instead of ending
 * the process, so a test can observe a fatal stop.
 */
#include "line/guardedheap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace line {
namespace {

struct OutOfMemory {};

class GuardedHeapTest : public ::testing::Test {
 protected:
  GuardedHeap heap{GuardedHeap::Hooks{
                       .console = [this](std::string_view t) { console += t; },
                       .log = [this](std::string_view t) { log += t; },
                       .outofmemory = [] { throw OutOfMemory{}; },
                   },
                   12};
  std::string console, log;
};

TEST_F(GuardedHeapTest, BlocksAreZeroFilledAndReleased) {
  auto block = heap.allocate(46554);
  ASSERT_EQ(block.size(), 46554u);
  for (auto b : block) ASSERT_EQ(b, 0);
  heap.release(block.data());
  EXPECT_EQ(heap.check(), 0);
}

TEST_F(GuardedHeapTest, OneRetryAfterCompactingIsLogged) {
  // One failure is used up by the first try, so the retry succeeds; two failures would defeat
  // both.
  heap.failnext(1);
  EXPECT_EQ(heap.allocate(100).size(), 100u);
  EXPECT_EQ(log, "memory low, compacting\n");
}

TEST_F(GuardedHeapTest, NoMemoryEndsTheProgram) {
  heap.failnext(2);
  EXPECT_THROW(heap.allocate(100), OutOfMemory);
}

TEST_F(GuardedHeapTest, AnOverwriteIsCaughtByTheTwelfthAllocation) {
  auto block = heap.allocate(10);
  block.data()[10] = 0;  // one byte past the end
  // With the block above this makes 11 allocations, so the next one is the twelfth and triggers
  // the check.
  for (int i = 0; i < 10; ++i) heap.allocate(1);
  EXPECT_THROW(heap.allocate(1), OutOfMemory);
  EXPECT_NE(console.find("CRITICAL ERROR: Memory overwrite\n   _heapset() = 1\n"),
            std::string::npos);
  EXPECT_EQ(console, log);
}

}  // namespace
}  // namespace line
