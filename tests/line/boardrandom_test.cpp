/*
 * Checks BoardRandom's sequence for a fixed seed, its range, and how it seeds itself from the
 * clock at the first draw. A FakeClock makes the self-chosen seed repeatable.
 */
#include "line/boardrandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace line {
namespace {

std::vector<int> draw(BoardRandom& random, int count) {
  std::vector<int> numbers;
  for (int i = 0; i < count; ++i) numbers.push_back(random.next());
  return numbers;
}

TEST(BoardRandom, SeedOneGivesTheLibrarySequence) {
  platform::FakeClock clock;
  BoardRandom random(clock);
  random.seed(1);
  EXPECT_EQ(draw(random, 3), (std::vector<int>{16838, 5758, 10113}));
}

TEST(BoardRandom, StaysInRange) {
  platform::FakeClock clock;
  BoardRandom random(clock);
  for (int n : draw(random, 5000)) {
    EXPECT_GE(n, 0);
    EXPECT_LE(n, BoardRandom::kMax);
  }
}

TEST(BoardRandom, SeedsItselfFromTheClockOnce) {
  platform::FakeClock clock;
  BoardRandom reference(clock);
  const std::vector<int> twenty = draw(reference, 20);

  // The clock has not moved since reference was seeded, so both start alike and ten plus ten draws
  // must equal its twenty.
  BoardRandom random(clock);
  std::vector<int> drawn = draw(random, 10);
  clock.advance(5000);  // seeded already: the later time must not reseed it
  for (int n : draw(random, 10)) drawn.push_back(n);
  EXPECT_EQ(drawn, twenty);

  // Its first draw comes 5000 ms later, which gives another seed.
  BoardRandom later(clock);
  EXPECT_NE(draw(later, 20), twenty);
}

}  // namespace
}  // namespace line
