#include "line/boardrandom.h"

namespace line {

void BoardRandom::seed(std::uint32_t value) {
  state_ = value;
  seeded_ = true;
}

// The classic linear congruential step; unsigned arithmetic wraps by definition.
int BoardRandom::next() {
  if (!seeded_) seed(static_cast<std::uint32_t>(clock_->epochseconds()));
  state_ = state_ * 1103515245u + 12345u;
  return static_cast<int>((state_ >> 16) & kMax);
}

}  // namespace line
