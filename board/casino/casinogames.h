// The casino games by their number in the shared counters: which may be
// bought, what a purchase pays into the pot and which text item names each.
#pragma once

#include <cstdint>

namespace board::casino {

enum Game : int {
  kSpinit = 0,
  kSlot = 1,
  kDouble = 2,
  kGreed = 3,
  kCraps = 4,
  kRoulette = 5,
  kSix = 6,
  kVirushunter = 7,
  kBignum = 8,
  kWinthegame = 9,
};

// Games 1 to 9 are for sale; game 0 only has a pot and an owner.
inline constexpr int kFirstForSale = 1;
inline constexpr int kLastForSale = 9;

// What the buyer pays into the game's pot on top of the price.
inline std::int32_t purchasefee(int game) {
  constexpr std::int32_t kFees[] = {0, 30000, 10000, 6000, 10000, 30000, 10000, 10000, 10000, 0};
  return game >= kFirstForSale && game <= kLastForSale ? kFees[game] : 0;
}

// The text item holding the game's name.
inline int gamenameitem(int game) {
  return 117 + game;
}

}  // namespace board::casino
