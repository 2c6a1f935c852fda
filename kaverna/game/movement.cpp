/*
 * Turns a motion number into a new location, a message or a special crossing. do_motion() settles
 * the few motions with rules of their own and hands the rest to travel(), which searches the
 * current location's row and gives the chosen entry to take_entry(). The outcome of a move goes
 * into new_location. The state also remembers two earlier locations, from which go_back() picks
 * its target before walking there through travel().
 */
#include "kaverna/game/engine.h"

namespace kaverna {

void Engine::do_motion(int motion) {
  switch (motion) {
    case kCave:
      speak(s_.location < 8 ? 57 : 58);
      return;
    case kBack:
      go_back();
      return;
    case kNull:
      return;
    case kLook:
      if (s_.looks < 3) {
        speak(15);
        ++s_.looks;
      }
      s_.was_dark = 0;
      s_.visits[s_.location] = 0;
      // Next turn sees a move back to here and describes it in full.
      s_.new_location = s_.location;
      s_.location = 0;
      return;
    default:
      // The history shifts before the move is tried, so a refused motion shifts it too.
      s_.before_previous = s_.previous;
      s_.previous = s_.location;
      travel(motion);
  }
}

// The range of the condition selects the test: 0 and 100 hold at once, 1 to 99 is a per-cent
// chance, 101 to 199 needs an object carried, 200 to 299 needs it carried or present, and from 300
// on an object's state must differ from a value. For 433 that is object 33 and value 433 / 100 - 3
// = 1, so it holds unless prop[33] is 1.
bool Engine::condition_holds(int condition, int chance) const {
  if (condition == 0 || condition == 100) return true;
  if (condition < 100) return chance < condition;
  if (condition < 200) return toting(condition - 100);
  if (condition < 300) return here(condition - 200);
  return s_.prop[condition % 100] != condition / 100 - 3;
}

// Once an entry has counted, every later one counts too: a row lists an
// entry's fall-backs right after it.
void Engine::travel(int motion) {
  // One roll from 0 to 99 serves the whole row: with 55, an entry of 40 fails and a later one of
  // 60 holds.
  int chance = random_.next() % 100;
  bool counting = false;
  for (const TravelEntry& entry : travel_here()) {
    if (!counting && entry.motion != kAnyMotion && entry.motion != motion) continue;
    counting = true;
    if (!condition_holds(entry.condition, chance)) continue;
    take_entry(entry);
    return;
  }
  refuse_motion(motion);
}

void Engine::refuse_motion(int motion) {
  int message = 12;
  if (motion == kCrawl)
    message = 80;
  else if (motion == kXyzzy || motion == kPlugh)
    message = 42;
  else if (s_.verb == kFind || s_.verb == kInventory)
    message = 59;
  else if (motion == kOut || motion == kIn)
    message = 11;
  else if (motion == kForward || motion == kLeft || motion == kRight)
    message = 10;
  else if ((motion >= kEast && motion <= kNorthWest) || motion == kUp || motion == kDown)
    message = 9;
  speak(message);
}

void Engine::take_entry(const TravelEntry& entry) {
  if (entry.destination >= kFirstMessageDestination) {
    speak(entry.destination - 500);
    return;
  }
  if (entry.destination >= kFirstSpecialRoute) {
    special_route(entry.destination);
    return;
  }
  s_.new_location = entry.destination;
}

void Engine::special_route(int route) {
  switch (route) {
    case 302:
      // The emerald stays behind, then the passage rule applies as for 301.
      if (toting(kEmerald)) drop(kEmerald, s_.location);
      [[fallthrough]];
    case 301:
      // The two ends add up to 199, so one rule works both ways: 99 leads to 100 and 100 to 99.
      if (s_.carried == 0 || (s_.carried == 1 && toting(kEmerald)))
        s_.new_location = 199 - s_.location;
      else
        speak(117);
      return;
    case 303:
      if (s_.prop[kTroll] == 1) {
        // The troll is back to collect another toll.
        print_object(kTroll, 1);
        s_.prop[kTroll] = 0;
        move_object(kTroll2, 0);
        move_object(kTroll2 + 100, 0);
        move_object(kTroll, 117);
        move_object(kTroll + 100, 122);
        s_.new_location = s_.location;
        return;
      }
      s_.new_location = s_.location == 117 ? 122 : 117;
      // State 1 makes the next use of this route bring the troll back, in the branch above.
      if (s_.prop[kTroll] == 0) s_.prop[kTroll] = 1;
      if (!toting(kBear)) return;
      speak(162);
      s_.prop[kChasm] = 1;
      s_.prop[kTroll] = 2;
      drop(kBear, s_.new_location);
      s_.fixed[kBear] = -1;
      s_.prop[kBear] = 3;
      if (s_.prop[kSpices] < 0) ++s_.treasures_lost;
      s_.before_previous = s_.new_location;
      die();
      return;
    default:
      fatal(38);
  }
}

void Engine::go_back() {
  // The target is taken before the next two lines overwrite the history it comes from.
  int target = forced(s_.previous) ? s_.before_previous : s_.previous;
  s_.before_previous = s_.previous;
  s_.previous = s_.location;
  if (target == s_.location) {
    speak(91);
    return;
  }
  const TravelEntry* via_forced = nullptr;
  for (const TravelEntry& entry : travel_here()) {
    bool unconditional = entry.condition == 0 || entry.condition == 100;
    if (!unconditional) continue;
    if (entry.destination == target) {
      travel(entry.motion);
      return;
    }
    // Remembers the first way through a forced location, used only if no direct entry turns up.
    // The range test comes first because a destination can also be a message or route number,
    // which must not index travel_.
    if (!via_forced && entry.destination >= 1 && entry.destination <= kLocations &&
        forced(entry.destination) && !travel_[entry.destination].empty() &&
        travel_[entry.destination].front().destination == target)
      via_forced = &entry;
  }
  if (via_forced)
    travel(via_forced->motion);
  else
    speak(140);
}

}  // namespace kaverna
