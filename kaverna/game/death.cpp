// Death, reincarnation and the score.
#include <cstdio>

#include "kaverna/game/engine.h"

namespace kaverna {

// Returns only if the player goes on, since end_game() throws. It sets new_location to 3 and
// leaves the move itself to run_turn().
void Engine::die() {
  if (s_.closing) {
    speak(131);
    ++s_.deaths;
    end_game();
  }
  // The message numbers rise by 2 per death: 81 and 82, then 83 and 84, then 85 and 86. The third
  // death ends the game whatever the answer.
  Answer answer = yes_no(81 + 2 * s_.deaths, 82 + 2 * s_.deaths, 54);
  ++s_.deaths;
  if (s_.deaths >= 3 || answer != Answer::Yes) end_game();
  // The liquids go first, or the loop below would drop them as objects of their own.
  move_object(kWater, 0);
  move_object(kOil, 0);
  if (toting(kLamp)) s_.prop[kLamp] = 0;
  for (int object = kObjectSlots - 1; object >= 1; --object)
    if (toting(object)) drop(object, object == kLamp ? 1 : s_.before_previous);
  s_.new_location = 3;
  s_.previous = s_.location;
}

// A null out only counts. The closing 4, 2 and 1 points print no line, so the lines shown can add
// up to less than the score.
int Engine::tally_score(GameIO* out) const {
  auto line = [out](const char* label, int value) {
    if (!out) return;
    char text[64];
    std::snprintf(text, sizeof text, "%-20s%d\n", label, value);
    out->print(text);
  };
  int treasures = 0;
  for (int object = kFirstTreasure; object <= kLastTreasure; ++object) {
    if (s_.prop[object] < 0) continue;
    treasures += 2;
    int value = object == kChest ? 14 : object < kChest ? 12 : 16;
    // A treasure once seen gives 2, and its full value only at location 3 in state 0: the chest
    // then gives 2 + 12 = 14.
    if (s_.place[object] == 3 && s_.prop[object] == 0) treasures += value - 2;
  }
  line("Treasures:", treasures);
  int total = treasures;
  int survival = 30 - 10 * s_.deaths;
  if (survival != 0) line("Survival:", survival);
  total += survival;
  if (s_.dwarf_activity != 0) {
    line("Getting well in:", 25);
    total += 25;
  }
  if (s_.closing) {
    line("Masters section:", 25);
    total += 25;
  }
  if (s_.closed) {
    int bonus = 10;
    if (s_.bonus == 135) bonus = 25;
    if (s_.bonus == 134) bonus = 30;
    if (s_.bonus == 133) bonus = 45;
    line("Bonus:", bonus);
    total += bonus;
  }
  if (!s_.gave_up) total += 4;
  total += 2;
  if (s_.place[kMagazine] == 108) total += 1;
  line("Score:", total);
  return total;
}

}  // namespace kaverna
