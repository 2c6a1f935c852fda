// The clocks that close the cave, and the lamp running down.
#include "kaverna/game/engine.h"

namespace kaverna {

// Returns true when the cave has just closed, which makes run_turn() end without asking for a
// command.
bool Engine::run_clocks() {
  // A positive value lasts one more turn as its negative and is then cleared: 2 becomes -2, then
  // 0.
  s_.foo_progress = s_.foo_progress > 0 ? -s_.foo_progress : 0;
  // The clocks only mean something at 0 and below; stopping there keeps them small.
  if (s_.treasures_unseen == 0 && s_.location >= 15 && s_.location != 33 && s_.clock1 > 0)
    --s_.clock1;
  if (s_.clock1 == 0) {
    // This sets clock1 to -1, so it runs once and clock2 starts to fall on the next turn.
    start_closing();
  } else if (s_.clock1 < 0 && !s_.closed) {
    --s_.clock2;
    if (s_.clock2 <= 0) {
      close_cave();
      return true;
    }
  }
  tend_lamp();
  return false;
}

void Engine::start_closing() {
  s_.prop[kGrate] = 0;
  s_.prop[kFissure] = 0;
  for (auto& seen : s_.dwarf_seen) seen = 0;
  troll_leaves();
  if (s_.prop[kBear] != 3) move_object(kBear, 0);
  s_.prop[kChain] = 0;
  s_.fixed[kChain] = 0;
  s_.prop[kAxe] = 0;
  s_.fixed[kAxe] = 0;
  speak(129);
  s_.clock1 = -1;
  s_.closing = 1;
}

void Engine::close_cave() {
  // Negative states here stand for -1 - state: once the object is carried, run_turn() turns -2
  // into 1 and -1 into 0.
  put(kBottle, 115, -2);
  for (int object : {kPlant, kOyster, kLamp, kRod, kDwarf, kMirror}) put(object, 115, -1);
  put(kGrate, 116, -1);
  put(kSnake, 116, -2);
  put(kBird, 116, -2);
  for (int object : {kCage, kRod2, kPillow}) put(object, 116, -1);
  s_.fixed[kMirror] = 116;
  for (int object = 1; object < kObjectSlots; ++object)
    if (toting(object)) move_object(object, 0);
  s_.carried = 0;
  // All three are equal, so the next run_turn() sees no move to carry out.
  s_.location = s_.previous = s_.new_location = 115;
  speak(132);
  // Must be set before describe_here(), or list_objects() would take the negative states for
  // unseen treasures and count them off.
  s_.closed = 1;
  // Show where the player now stands.
  describe_here();
}

void Engine::tend_lamp() {
  if (s_.prop[kLamp] == 1) --s_.lamp_life;
  // Tested first, so a lamp that reaches 0 with unused batteries at hand gets 2500 more turns
  // instead of going out.
  if (s_.lamp_life <= 30 && here(kBatteries) && s_.prop[kBatteries] == 0 && here(kLamp)) {
    speak(188);
    s_.prop[kBatteries] = 1;
    if (toting(kBatteries)) drop(kBatteries, s_.location);
    s_.lamp_life += 2500;
    s_.lamp_warned = 0;
  } else if (s_.lamp_life == 0) {
    // Leaving 0 keeps the lamp from going out twice; on later turns the next branch ends the game
    // at locations up to 8.
    s_.lamp_life = -1;
    s_.prop[kLamp] = 0;
    if (here(kLamp)) speak(184);
  } else if (s_.lamp_life < 0 && s_.location <= 8) {
    speak(185);
    s_.gave_up = 1;
    end_game();
  } else if (s_.lamp_life <= 30 && !s_.lamp_warned && here(kLamp)) {
    s_.lamp_warned = 1;
    int message = 187;
    // The later test wins: batteries already used (189) count before batteries at place 0 (183).
    if (s_.place[kBatteries] == 0) message = 183;
    if (s_.prop[kBatteries] == 1) message = 189;
    speak(message);
  }
}

}  // namespace kaverna
