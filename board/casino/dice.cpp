/*
 * Rolls dice for the games and draws them as framed 3 x 3 faces. A roll goes from rolldie to
 * drawdie, which gets the pips from face and builds the whole picture as one string before
 * printing it.
 */
#include "board/casino/dice.h"

#include <array>
#include <string>

#include "board/system/context.h"

namespace board::casino {

namespace {

using Pips = std::array<bool, 9>;  // the 3 x 3 grid, row by row

// Cells count from 0 at the top left to 8 at the bottom right, with 4 in the centre; an index
// outside that range would write past the grid.
constexpr Pips pips(std::initializer_list<int> cells) {
  Pips grid{};
  for (const int cell : cells) grid[static_cast<std::size_t>(cell)] = true;
  return grid;
}

// The face of n; faces with two drawings take the second on an odd random number.
Pips face(int n, bool second) {
  switch (n) {
    case 1:
      return pips({4});
    case 2:
      return second ? pips({2, 6}) : pips({0, 8});
    case 3:
      return second ? pips({2, 4, 6}) : pips({0, 4, 8});
    case 4:
      return pips({0, 2, 6, 8});
    case 5:
      return pips({0, 2, 4, 6, 8});
    default:
      return second ? pips({0, 1, 2, 6, 7, 8}) : pips({0, 2, 3, 5, 6, 8});
  }
}

}  // namespace

void drawdie(Context& ctx, int n) {
  if (n < 1 || n > 6) {
    ctx.term.printboth("ERROR!, roll = %d\n", {n});
    return;
  }
  const bool twodrawings = n == 2 || n == 3 || n == 6;
  // The random number is drawn only for 2, 3 and 6, as the other faces look the same either way.
  const Pips grid = face(n, twodrawings && ctx.random.next() % 2 == 1);
  std::string die = " \xDA\xC4\xC4\xC4\xBF\n";
  for (int row = 0; row < 3; ++row) {
    die += " \xB3";
    for (int col = 0; col < 3; ++col)
      die += grid[static_cast<std::size_t>(row * 3 + col)] ? 'o' : ' ';
    die += "\xB3\n";
  }
  die += " \xC0\xC4\xC4\xC4\xD9\n\n";
  ctx.term.printdata(die);
}

int rolldie(Context& ctx) {
  const int n = ctx.random.next() % 6 + 1;
  drawdie(ctx, n);
  return n;
}

}  // namespace board::casino
