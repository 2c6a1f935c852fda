/*
 * Runs the game turn by turn over one GameState. Movement is proposed in new_location and becomes
 * real only when run_turn() copies it to location, which lets the dwarves, the closing cave and
 * death change it first. A turn then tends the clocks, reads a command and obeys it. end_game()
 * and read_line() leave a turn from any depth by throwing, and play_turn() catches both. An
 * object's place is a location, -1 when carried or 0 when nowhere, and carry() and drop() keep the
 * carried count in step with it.
 */
#include "kaverna/game/engine.h"

#include <algorithm>

#include "kaverna/game/tables.h"

namespace kaverna {

namespace {

// A forced location leads on at once; a chain of them longer than this is a
// map fault, and the player is left where the chain stopped.
constexpr int kMaxForcedHops = 20;

}  // namespace

Engine::Engine(GameIO& io, const CaveTexts& texts, const TravelTable& travel)
    : io_(io), texts_(texts), travel_(travel) {}

// Must run before the first turn, as the constructor only binds the references.
void Engine::initialise() {
  s_ = GameState{};
  s_.verb_messages = kDefaultVerbMessages;
  s_.conditions = kInitialConditions;
  s_.place = kInitialPlaces;
  s_.fixed = kInitialFixed;
  // A state of -1 marks an object not yet seen; list_objects() replaces it at first sight.
  for (int object = kFirstTreasure; object < kObjectSlots; ++object) s_.prop[object] = -1;
  s_.dwarf_location = kInitialDwarfLocations;
  // Count what is carried from the table itself rather than trust a constant.
  s_.carried = static_cast<int>(std::count(s_.place.begin(), s_.place.end(), -1));
  status_ = GameStatus::Playing;
}

const std::vector<TravelEntry>& Engine::travel_here() const {
  // Gives callers an empty list to refer to when the location is outside the map, such as 0 after
  // a fatal move.
  static const std::vector<TravelEntry> none;
  if (s_.location < 1 || s_.location > kLocations) return none;
  return travel_[s_.location];
}

Instructions Engine::ask_instructions() {
  try {
    switch (yes_no(65, 1, 0)) {
      case Answer::Yes:
        return Instructions::Shown;
      case Answer::No:
        return Instructions::Skipped;
      case Answer::Quit:
        return Instructions::Quit;
    }
  } catch (const SessionEnding&) {
  }
  // A session that ends during the question counts as Quit.
  return Instructions::Quit;
}

void Engine::play_turn() {
  if (status_ != GameStatus::Playing) return;
  try {
    run_turn();
  } catch (const GameOver&) {
  } catch (const SessionEnding&) {
  }
}

void Engine::run_turn() {
  // Each pass carries out one move. A death or a forced location proposes another and goes round
  // again, until the player comes to rest.
  for (int hops = 0;; ++hops) {
    if (s_.closing && s_.new_location != 0 && s_.new_location < 9 &&
        s_.new_location != s_.location) {
      // Only the first try to leave resets clock2, so repeated tries can't put off the closing.
      if (!s_.panic) s_.clock2 = 15;
      s_.panic = 1;
      speak(130);
      s_.new_location = s_.location;
    }
    dwarves_act();
    if (s_.new_location == s_.location) break;
    s_.moves = std::min(s_.moves + 1, 32767);
    s_.location = s_.new_location;
    // Location 0 is a fatal move; die() proposes location 3, which the next pass enters.
    if (s_.location == 0) {
      die();
      continue;
    }
    // Past the hop limit the location is treated as an ordinary one, which ends the loop.
    if (forced(s_.location) && hops < kMaxForcedHops) {
      describe();
      s_.before_previous = s_.previous;
      s_.previous = s_.location;
      travel(kAnyMotion);
      if (s_.new_location != s_.location) continue;
      break;
    }
    // The risk is only in moving from dark to dark: was_dark dates from the end of the last move
    // phase, and a player who stays put has left the loop above.
    if (s_.was_dark && dark() && random_.percent(35)) {
      speak(23);
      die();
      continue;
    }
    describe_here();
    break;
  }

  if (s_.closed) {
    // Comes before the loop that makes carried states positive, so this text appears once, just
    // after the oyster is taken.
    if (toting(kOyster) && s_.prop[kOyster] < 0) print_object(kOyster, 1);
    for (int object = 1; object < kObjectSlots; ++object)
      if (toting(object) && s_.prop[object] < 0) s_.prop[object] = -1 - s_.prop[object];
  }
  s_.was_dark = dark();
  // Knives stay behind when the player leaves; a negative value is kept.
  if (s_.knife_location > 0 && s_.knife_location != s_.location) s_.knife_location = 0;
  if (run_clocks()) return;

  Command command = read_command();
  do_command(command);
}

void Engine::fatal(int number) {
  print("Fatal error number " + std::to_string(number) + "\n");
  throw FatalError(number);
}

void Engine::end_game() {
  status_ = GameStatus::Ended;
  throw GameOver{};
}

void Engine::print(std::string_view text) {
  io_.print(text);
}

void Engine::speak(int message) {
  // Lets callers pass 0 for "say nothing".
  if (message == 0) return;
  if (message == 54) {
    print("ok.\n");
    return;
  }
  print(texts_.entry(CaveText::Messages, message));
}

void Engine::print_object(int object, int state) {
  print(texts_.object_text(object, state));
}

std::string Engine::read_line() {
  // Asked again after the read because the session can end while waiting; what was typed by then
  // is dropped, not obeyed.
  if (io_.ending()) throw SessionEnding{};
  std::string line = io_.readline(80);
  if (io_.ending()) throw SessionEnding{};
  return line;
}

bool Engine::dark() const {
  if (s_.conditions[s_.location] & kLit) return false;
  return !(s_.prop[kLamp] == 1 && here(kLamp));
}

bool Engine::forced(int location) const {
  if (location < 1 || location > kLocations) return false;
  int condition = s_.conditions[location];
  // Compares the whole word, not single bits, so a 2 or 3 combined with a higher flag isn't
  // forced.
  return condition == 2 || condition == 3;
}

int Engine::location_liquid() const {
  int condition = s_.conditions[s_.location];
  if (!(condition & kLiquid)) return kNoObject;
  return (condition & kOilBit) ? kOil : kWater;
}

// NOTE: bottle states are 0 water, 1 empty, 2 oil (negative while closed: empty).
int Engine::bottle_liquid() const {
  switch (s_.prop[kBottle]) {
    case 0:
      return kWater;
    case 2:
      return kOil;
    default:
      return kNoObject;
  }
}

bool Engine::dwarf_here() const {
  if (s_.dwarf_activity < 2) return false;
  for (int slot = 1; slot < kPirateSlot; ++slot)
    if (s_.dwarf_location[slot] == s_.location) return true;
  return false;
}

void Engine::carry(int object) {
  // Without this, taking an object twice would count it twice.
  if (toting(object)) return;
  s_.place[object] = -1;
  ++s_.carried;
  // The liquid travels with its bottle but isn't counted, which is why drop() doesn't count
  // liquids off either.
  if (object == kBottle && bottle_liquid() != kNoObject) s_.place[bottle_liquid()] = -1;
}

void Engine::drop(int object, int location) {
  // Also used to place objects nobody carries, and then the count stays as it is.
  if (toting(object) && object != kWater && object != kOil) --s_.carried;
  s_.place[object] = static_cast<Word>(location);
}

// Objects above 100 name the second position of a two-place object.
void Engine::move_object(int object, int location) {
  if (object >= 100) {
    s_.fixed[object - 100] = static_cast<Word>(location);
    return;
  }
  drop(object, location);
}

// Takes plain object numbers only: move_object() accepts 100 and more, but prop is indexed with
// the number as given.
void Engine::put(int object, int location, int state) {
  move_object(object, location);
  s_.prop[object] = static_cast<Word>(state);
}

void Engine::troll_leaves() {
  // Both positions of each troll object must change, or one would still be found at its other end.
  move_object(kTroll, 0);
  move_object(kTroll + 100, 0);
  move_object(kTroll2, 117);
  move_object(kTroll2 + 100, 122);
}

// Doesn't count the visit; describe_here() does. Forced locations call this alone, so passing
// through them doesn't shorten their text.
void Engine::describe() {
  if (toting(kBear)) speak(141);
  if (dark())
    speak(16);
  else if (s_.visits[s_.location] != 0)
    print(texts_.entry(CaveText::ShortDescriptions, s_.location));
  else
    print(texts_.entry(CaveText::LongDescriptions, s_.location));
  if (s_.location == 33 && !s_.closing && random_.percent(25)) speak(8);
}

void Engine::list_objects() {
  for (int object = 1; object < kObjectSlots; ++object) {
    if (!at(object)) continue;
    if (object == kSteps && toting(kGold)) continue;
    // First sight of a treasure: it gets its starting state and leaves the unseen count. In the
    // closed cave a negative state means something else, so the object isn't listed.
    if (s_.prop[object] < 0) {
      if (s_.closed) continue;
      s_.prop[object] = (object == kRug || object == kChain) ? 1 : 0;
      --s_.treasures_unseen;
    }
    int state = s_.prop[object];
    if (object == kSteps && s_.location == s_.fixed[kSteps]) state = 1;
    print_object(object, state);
  }
  // When only lost treasures remain unseen, a lamp with 300 turns left is cut to 35, close to the
  // warning at 30.
  if (s_.treasures_unseen == s_.treasures_lost && s_.treasures_unseen != 0 && s_.lamp_life > 35)
    s_.lamp_life = 35;
}

void Engine::describe_here() {
  describe();
  // A dark visit isn't counted, so the long description still comes the first time there is light.
  if (dark()) return;
  if (s_.visits[s_.location] < 32767) ++s_.visits[s_.location];
  list_objects();
}

void Engine::describe_in_full() {
  if (s_.location < 1 || s_.location > kLocations) return;
  // Makes describe() choose the long text again.
  s_.visits[s_.location] = 0;
  describe_here();
}

int Engine::final_score() {
  return tally_score(&io_);
}

}  // namespace kaverna
