#pragma once

#include <cstdint>

namespace kaverna {

// The game's own generator, so a seeded game replays the same on every host.
class CaveRandom {
 public:
  void seed(std::uint32_t value) { state_ = value; }
  // 0 to 32767.
  int next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }
  // True with the given per-cent chance.
  bool percent(int chance) { return next() % 100 < chance; }

 private:
  std::uint32_t state_ = 511;
};

}  // namespace kaverna
