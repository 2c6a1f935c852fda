// The wandering dwarves and the pirate, who act before the player moves.
#include "kaverna/game/engine.h"
#include "kaverna/game/tables.h"

namespace kaverna {

namespace {

// Draws a wanderer gets before it falls back on its old location.
constexpr int kWanderAttempts = 19;

}  // namespace

// Runs before run_turn() commits a move, so new_location is where the player is about to stand.
// dwarf_activity goes from 0 (no location from 15 up entered yet) through 1 (no dwarf met) and 2
// (met, no knife thrown) to 3 (knives can hit).
void Engine::dwarves_act() {
  const int target = s_.new_location;
  if (target == 0 || forced(target) || (s_.conditions[target] & kNoDwarves)) return;

  if (s_.dwarf_activity == 0) {
    if (target >= 15) s_.dwarf_activity = 1;
    return;
  }
  if (s_.dwarf_activity == 1) {
    if (target < 15 || random_.percent(95)) return;
    s_.dwarf_activity = 2;
    // Each draw may remove one of slots 1 to 5, and both can pick the same slot, so at most two
    // dwarves go.
    for (int draw = 0; draw < 2; ++draw)
      if (random_.percent(50)) s_.dwarf_location[1 + random_.next() % 5] = 0;
    for (int slot = 1; slot < kPirateSlot; ++slot) {
      // A dwarf standing at the target is moved away, so this first meeting leaves only the axe
      // there.
      if (s_.dwarf_location[slot] == target)
        s_.dwarf_location[slot] = static_cast<Word>(s_.relocation_spot);
      s_.dwarf_old_location[slot] = s_.dwarf_location[slot];
    }
    speak(3);
    drop(kAxe, target);
    return;
  }

  int present = 0, attackers = 0, hits = 0;
  for (int slot = 1; slot < kDwarfSlots; ++slot) {
    if (s_.dwarf_location[slot] == 0) continue;
    // Stays the choice if each draw below is rejected: the wanderer then turns back.
    int candidate = s_.dwarf_old_location[slot];
    for (int attempt = 0; attempt < kWanderAttempts; ++attempt) {
      // The remainder is 0 to 106, which gives locations 15 to 121.
      int k = random_.next() % 107 + 15;
      if (k == s_.dwarf_old_location[slot] || k == s_.dwarf_location[slot]) continue;
      if (slot == kPirateSlot && (s_.conditions[k] & kNoDwarves)) continue;
      candidate = k;
      break;
    }
    s_.dwarf_old_location[slot] = s_.dwarf_location[slot];
    s_.dwarf_location[slot] = static_cast<Word>(candidate);
    // Once it has seen the player, a wanderer keeps following while the target is 15 or above;
    // otherwise its step must have begun or ended at the target.
    s_.dwarf_seen[slot] = (s_.dwarf_seen[slot] && target >= 15) ||
                          s_.dwarf_location[slot] == target ||
                          s_.dwarf_old_location[slot] == target;
    if (!s_.dwarf_seen[slot]) continue;
    s_.dwarf_location[slot] = static_cast<Word>(target);
    if (slot == kPirateSlot) {
      pirate_acts(s_.dwarf_old_location[slot] != s_.dwarf_location[slot]);
      continue;
    }
    ++present;
    // Only a dwarf that was already at the target throws. With one at 20, staying at 20 draws a
    // knife, while walking on to 21 just brings it along.
    if (s_.dwarf_old_location[slot] != target) continue;
    ++attackers;
    if (s_.knife_location >= 0) s_.knife_location = target;
    // At activity 2 the limit is 0 and no knife hits; at 3 it is 95 in 1000.
    if (random_.next() % 1000 < 95 * (s_.dwarf_activity - 2)) ++hits;
  }

  if (present == 0) return;
  if (present == 1)
    speak(4);
  else
    print("There are " + std::to_string(present) +
          " threatening little dwarves in the room with you!\n");
  if (attackers == 0) return;
  // Raised after the draws above, so the first volley misses.
  if (s_.dwarf_activity == 2) s_.dwarf_activity = 3;
  if (attackers == 1)
    speak(5);
  else
    print(std::to_string(attackers) + " of them throw knives at you!!\n");
  if (hits == 0) {
    speak(attackers == 1 ? 52 : 6);
    return;
  }
  if (hits == 1)
    speak(attackers == 1 ? 53 : 7);
  else
    print(std::to_string(hits) + " of them get you !!!\n");
  // die() drops the carried objects at before_previous, so they land where the fight was.
  s_.before_previous = target;
  die();
}

void Engine::pirate_acts(bool moved) {
  const int target = s_.new_location;
  // A chest state of 0 or more means the player has seen the chest, and the pirate has no more to
  // do.
  if (target == s_.chest_location || s_.prop[kChest] >= 0) return;
  bool treasure_here = false;
  for (int object = kFirstTreasure; object <= kLastTreasure; ++object) {
    if (object == kPyramid && (target == s_.place[kPyramid] || target == s_.place[kEmerald]))
      continue;
    // One carried treasure starts the robbery; a treasure that only lies here just holds back the
    // chest scene below.
    if (toting(object)) {
      pirate_takes_treasure();
      return;
    }
    if (at(object, target)) treasure_here = true;
  }
  // Holds when the chest is the one treasure left to see apart from the lost ones. It is hidden
  // now, so it can be found without a robbery.
  if (!treasure_here && s_.treasures_unseen == s_.treasures_lost + 1 && s_.place[kChest] == 0 &&
      here(kLamp) && s_.prop[kLamp] == 1) {
    speak(186);
    hide_chest();
    return;
  }
  if (moved && random_.percent(20)) speak(127);
}

// The chest and its message go to the pirate's hideout, and he goes home.
void Engine::hide_chest() {
  move_object(kChest, s_.chest_location);
  move_object(kMessage, s_.chest_message_location);
  s_.dwarf_location[kPirateSlot] = static_cast<Word>(s_.chest_location);
  s_.dwarf_old_location[kPirateSlot] = static_cast<Word>(s_.chest_location);
  s_.dwarf_seen[kPirateSlot] = 0;
}

void Engine::pirate_takes_treasure() {
  const int target = s_.new_location;
  speak(128);
  // The message still at place 0 means that the chest was never hidden; later robberies leave it
  // where it is.
  if (s_.place[kMessage] == 0) move_object(kChest, s_.chest_location);
  move_object(kMessage, s_.chest_message_location);
  for (int object = kFirstTreasure; object <= kLastTreasure; ++object) {
    if (object == kPyramid && (target == s_.place[kPyramid] || target == s_.place[kEmerald]))
      continue;
    // A loose treasure is picked up so that the next line moves it like a carried one; a fixed one
    // stays.
    if (at(object, target) && s_.fixed[object] == 0) carry(object);
    if (toting(object)) drop(object, s_.chest_location);
  }
  s_.dwarf_location[kPirateSlot] = static_cast<Word>(s_.chest_location);
  s_.dwarf_old_location[kPirateSlot] = static_cast<Word>(s_.chest_location);
  s_.dwarf_seen[kPirateSlot] = 0;
}

}  // namespace kaverna
