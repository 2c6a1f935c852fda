// What a verb does when no object is named.
#include "kaverna/game/engine.h"
#include "kaverna/game/vocabulary.h"

namespace kaverna {

// Picks one path per command. A motion wins over everything else, and SAY comes before the object
// test so that its word is repeated even when it names an object that is elsewhere.
void Engine::do_command(Command& command) {
  if (command.motion != 0) {
    do_motion(command.motion);
    return;
  }
  if (command.verb == kSay) {
    if (command.said.empty())
      say_what(command);
    else
      print("Okay.\n" + command.said + "\n");
    return;
  }
  if (command.object != 0) {
    name_object(command);
    return;
  }
  intransitive(command);
}

void Engine::say_what(const Command& command) {
  print(command.verb_word + " what?\n");
}

void Engine::default_message(int verb) {
  // The number indexes the message table, so one outside 1 to kVerbs must stop here.
  if (verb < 1 || verb > kVerbs) fatal(39);
  speak(s_.verb_messages[verb]);
}

// Supplies the missing object where the surroundings leave no doubt, then hands over to
// transitive. That skips the presence check in name_object, so each case must pick an object that
// fits or one whose absence the verb itself handles.
void Engine::intransitive(Command& command) {
  switch (command.verb) {
    case kTake: {
      int lying = 0, only = 0;
      for (int object = 1; object < kObjectSlots; ++object)
        if (s_.place[object] == s_.location) {
          ++lying;
          only = object;
        }
      // A dwarf could be meant as well, so even a single object lying here is then not taken
      // without asking.
      if (lying != 1 || dwarf_here()) {
        say_what(command);
        return;
      }
      command.object = only;
      transitive(command);
      return;
    }
    case kDrop:
    case kSay:
    case kWave:
    case kCalm:
    case kRub:
    case kThrow:
    case kFind:
    case kFeed:
    case kBreak:
    case kWake:
      say_what(command);
      return;
    case kOpen:
    case kLock: {
      int candidates = 0, chosen = 0;
      auto consider = [&](bool present, int object) {
        if (!present) return;
        ++candidates;
        // Holds the last match, which is the right one only because it is used when the count is
        // exactly 1.
        chosen = object;
      };
      consider(here(kClam), kClam);
      consider(here(kOyster), kOyster);
      consider(at(kDoor), kDoor);
      consider(at(kGrate), kGrate);
      consider(here(kChain), kChain);
      if (candidates > 1) {
        say_what(command);
      } else if (candidates == 0) {
        speak(28);
      } else {
        command.object = chosen;
        transitive(command);
      }
      return;
    }
    case kNothing:
      speak(54);
      return;
    case kLight:
    case kOff:
      command.object = kLamp;
      transitive(command);
      return;
    case kPour:
      // With no liquid in the bottle this passes kNoObject on, and verb_pour then asks what to
      // pour.
      command.object = bottle_liquid();
      transitive(command);
      return;
    case kWalk:
      default_message(command.verb);
      return;
    case kKill:
      kill_target(command);
      return;
    case kDrink:
      if (location_liquid() == kWater || (bottle_liquid() == kWater && here(kBottle))) {
        command.object = kWater;
        transitive(command);
      } else {
        say_what(command);
      }
      return;
    case kQuit: {
      Answer answer = yes_no(22, 54, 54);
      // Anything but No ends the game, so an answer that is neither Yes nor No also counts as
      // quitting.
      if (answer != Answer::No) {
        s_.gave_up = 1;
        end_game();
      }
      return;
    }
    case kInventory:
      verb_inventory();
      return;
    case kBlast:
      verb_blast();
      return;
    case kScore:
      tally_score(&io_);
      return;
    case kFoo:
      verb_foo(command);
      return;
    case kSave:
      s_.quit_or_save = 1;
      // Nothing is written here. The changed status ends the turn loop in playsession, which
      // writes the file afterwards.
      status_ = GameStatus::SaveRequested;
      return;
    case kEat:
    case kFill:
    case kBrief:
    case kRead:
    case kHours:
    case kLog:
      print("This intransitive not implemented yet\n");
      return;
    default:
      print("This verb is not implemented yet.\n");
  }
}

// KILL (or THROW with nothing to hit) picks the one creature here.
void Engine::kill_target(Command& command) {
  int candidates = 0, chosen = 0;
  auto consider = [&](bool present, int object) {
    if (!present) return;
    ++candidates;
    chosen = object;
  };
  consider(dwarf_here(), kDwarf);
  consider(here(kSnake), kSnake);
  consider(at(kDragon) && s_.prop[kDragon] == 0, kDragon);
  consider(at(kTroll), kTroll);
  consider(here(kBear) && s_.prop[kBear] == 0, kBear);
  // Bird and shellfish count only when no larger creature is here, so they never make the choice
  // unclear. Clam and oyster share one entry because verb_kill answers both alike.
  if (candidates == 0) {
    consider(here(kBird) && command.verb != kThrow, kBird);
    consider(here(kClam) || here(kOyster), kClam);
  }
  if (candidates > 1) {
    say_what(command);
    return;
  }
  command.object = chosen;
  // THROW also comes this way, so the copy gets the KILL verb while the caller's command keeps its
  // own.
  Command kill = command;
  kill.verb = kKill;
  verb_kill(kill);
}

void Engine::verb_inventory() {
  bool any = false;
  for (int object = 1; object < kObjectSlots; ++object) {
    if (!toting(object) || object == kBear) continue;
    if (!any) speak(99);
    any = true;
    print_object(object, -1);
  }
  if (toting(kBear)) {
    speak(141);
    any = true;
  }
  if (!any) speak(98);
}

// fee fie foe foo, on consecutive turns.
void Engine::verb_foo(const Command& command) {
  std::optional<WordMeaning> word = lookup_word(command.verb_word, 3000);
  int value = word ? word->value : 0;
  // The sign is dropped for the comparison: after two right words, 2 and -2 both expect the word
  // with value 3.
  int progress = s_.foo_progress < 0 ? -s_.foo_progress : s_.foo_progress;
  if (value != progress + 1) {
    speak(s_.foo_progress != 0 ? 151 : 42);
    return;
  }
  s_.foo_progress = value;
  if (value != 4) {
    speak(54);
    return;
  }
  s_.foo_progress = 0;
  // The eggs are already home, or carried by a player standing there, so there is nothing to
  // fetch.
  if (s_.place[kEggs] == 92 || (toting(kEggs) && s_.location == 92)) {
    speak(42);
    return;
  }
  if (s_.place[kEggs] == 0 && s_.place[kTroll] == 0 && s_.prop[kTroll] == 0) s_.prop[kTroll] = 1;
  // The later test wins: eggs in sight give 1, otherwise standing at 92 gives 0, and elsewhere 2.
  // This must be settled before the move, which changes whether the eggs are here.
  int state = 2;
  if (s_.location == 92) state = 0;
  if (here(kEggs)) state = 1;
  move_object(kEggs, 92);
  print_object(kEggs, state);
}

}  // namespace kaverna
