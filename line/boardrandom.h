// The board's random numbers: 0..32767, the range the run-time library gave,
// seeded once on first use from the clock unless a test seeded it first.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace line {

class BoardRandom {
 public:
  static constexpr int kMax = 32767;

  explicit BoardRandom(platform::Clock& clock) : clock_(&clock) {}

  // Fixes the sequence; a test seeds to get the same numbers on every run.
  void seed(std::uint32_t value);
  // The next number, 0..kMax.
  int next();

 private:
  platform::Clock* clock_;
  bool seeded_ = false;
  std::uint32_t state_ = 1;
};

}  // namespace line
