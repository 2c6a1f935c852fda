// What a verb does to a named object.
#include "kaverna/game/engine.h"

namespace kaverna {

namespace {

bool is_treasure(int object) {
  return object >= kFirstTreasure && object < kObjectSlots;
}

bool is_creature(int object) {
  switch (object) {
    case kBird:
    case kSnake:
    case kClam:
    case kOyster:
    case kDwarf:
    case kDragon:
    case kTroll:
    case kBear:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The object must be here before a verb acts on it.
void Engine::name_object(Command& command) {
  int object = command.object;
  if (object == kPlant && at(kPlant2) && s_.prop[kPlant2] == 0) object = kPlant2;
  // Setting the knife's location to -1 stops this test from matching again, so the message comes
  // once for that knife.
  if (object == kKnife && s_.knife_location == s_.location && s_.location != 0) {
    speak(116);
    s_.knife_location = -1;
    return;
  }
  if (object == kRod && here(kRod2)) object = kRod2;
  command.object = object;

  // A plain presence test does not cover dwarves, whose positions are kept in dwarf_location, or
  // liquids, which may be in the bottle or part of the location itself.
  bool present = here(object);
  if (object == kDwarf) present = dwarf_here();
  if (object == kWater || object == kOil)
    present = (here(kBottle) && bottle_liquid() == object) || location_liquid() == object;
  // FIND and INVENTORY answer for absent objects too.
  if (!present && command.verb != kFind && command.verb != kInventory) {
    if (object == kGrate) {
      int motion = 0;
      // Naming the grate from one of these places near it is read as a wish to go there, so the
      // command becomes a motion. From location 4 it is kDepression, from location 12 kEntrance.
      if (s_.location == 1 || s_.location == 4 || s_.location == 7) motion = kDepression;
      if (s_.location >= 10 && s_.location <= 14) motion = kEntrance;
      if (motion != 0) {
        do_motion(motion);
        return;
      }
    }
    print("I see no " + command.object_word + " here.\n");
    return;
  }
  if (command.verb == 0) {
    print("What do you want to do with the " + command.object_word + "?\n");
    return;
  }
  transitive(command);
}

// Expects an object already settled by name_object or intransitive, and sends it to the verb's own
// method or answers at once. Verbs that have no use for an object fall back to their default
// message.
void Engine::transitive(Command& command) {
  int object = command.object;
  switch (command.verb) {
    case kTake:
      verb_take(command);
      return;
    case kDrop:
      verb_drop(command);
      return;
    case kSay:
      print("Okay.\n" + command.said + "\n");
      return;
    case kOpen:
    case kLock:
      verb_lock(command);
      return;
    case kNothing:
      speak(54);
      return;
    case kLight:
      if (!here(kLamp)) {
        default_message(kLight);
      } else if (s_.lamp_life < 0) {
        speak(184);
      } else {
        s_.prop[kLamp] = 1;
        speak(39);
        // In the dark the place could not be described, so the description follows once the lamp
        // is lit.
        if (s_.was_dark) describe_here();
      }
      return;
    case kOff:
      if (!here(kLamp)) {
        default_message(kOff);
        return;
      }
      s_.prop[kLamp] = 0;
      speak(40);
      return;
    case kWave:
      if (object == kRod && toting(kRod2) && !toting(kRod)) object = kRod2;
      if (!toting(object)) {
        speak(29);
      } else if (object == kRod && at(kFissure) && !s_.closing) {
        // Subtracting from 1 swaps the state between 0 and 1, so a second wave undoes the first.
        s_.prop[kFissure] = static_cast<Word>(1 - s_.prop[kFissure]);
        print_object(kFissure, s_.prop[kFissure]);
      } else {
        default_message(kWave);
      }
      return;
    case kKill:
      verb_kill(command);
      return;
    case kPour:
      verb_pour(command);
      return;
    case kEat:
      if (object == kFood) {
        move_object(kFood, 0);
        speak(72);
      } else if (is_creature(object)) {
        speak(71);
      } else {
        default_message(kEat);
      }
      return;
    case kDrink:
      if (object != kWater) {
        // Only water in a bottle that is here gets used up. Water that is merely part of the
        // location leads to the default message.
        speak(110);
      } else if (bottle_liquid() != kWater || !here(kBottle)) {
        default_message(kDrink);
      } else {
        // State 1 is the empty bottle, which fill_bottle requires before it fills it again.
        s_.prop[kBottle] = 1;
        move_object(kWater, 0);
        speak(74);
      }
      return;
    case kRub:
      if (object == kLamp)
        default_message(kRub);
      else
        speak(76);
      return;
    case kThrow:
      verb_throw(command);
      return;
    case kFind:
    case kInventory:
      // The order settles overlaps: a carried object is reported as carried even after closing,
      // and once closed is set an object lying here gets 138 instead of 94.
      if (toting(object))
        speak(24);
      else if (s_.closed)
        speak(138);
      else if (here(object) || (object == kDwarf && dwarf_here()))
        speak(94);
      else
        default_message(command.verb);
      return;
    case kFeed:
      verb_feed(command);
      return;
    case kFill:
      verb_fill(command);
      return;
    case kBlast:
      verb_blast();
      return;
    case kRead:
      verb_read(command);
      return;
    case kBreak:
      verb_break(command);
      return;
    case kWake:
      if (object == kDwarf && s_.closed) {
        speak(199);
        die();
        return;
      }
      default_message(kWake);
      return;
    case kCalm:
    case kWalk:
    case kQuit:
    case kScore:
    case kFoo:
    case kBrief:
    case kSave:
    case kHours:
    case kLog:
      default_message(command.verb);
      return;
    default:
      print("This verb is not implemented yet.\n");
  }
}

// Works through the refusals first, then carries. A liquid is swapped for its bottle or turned
// into a filling, and bird and cage are treated as a pair.
void Engine::verb_take(Command& command) {
  int object = command.object;
  if (toting(object)) {
    default_message(kTake);
    return;
  }
  // A nonzero fixed entry means the object can't be picked up. The later tests only choose a
  // better reason than 25, and the chain's reason depends on the bear's state.
  if (s_.fixed[object] != 0) {
    int message = 25;
    if (object == kPlant && s_.prop[kPlant] <= 0) message = 115;
    if (object == kBear && s_.prop[kBear] == 1) message = 169;
    if (object == kChain && s_.prop[kBear] != 0) message = 170;
    speak(message);
    return;
  }
  if (object == kWater || object == kOil) {
    if (here(kBottle) && bottle_liquid() == object) {
      // Taking a bottled liquid means taking the bottle, so the limit below applies to the bottle.
      object = kBottle;
    } else {
      // The liquid is not in a bottle here, so the command becomes a filling. It returns before
      // the carrying limit is tested, because a bottle already in hand adds no load.
      if (!toting(kBottle))
        speak(104);
      else if (s_.prop[kBottle] != 1)
        speak(105);
      else
        fill_bottle();
      return;
    }
  }
  if (s_.carried >= kMaxCarried) {
    speak(92);
    return;
  }
  // State 0 is the free bird. The rod is tested before the cage, so a player holding both is still
  // refused until the rod is put down.
  if (object == kBird && s_.prop[kBird] == 0) {
    if (toting(kRod)) {
      speak(26);
      return;
    }
    if (!toting(kCage)) {
      speak(27);
      return;
    }
    s_.prop[kBird] = 1;
  }
  // A caged bird and its cage travel together: taking either one carries the other as well.
  if ((object == kBird || object == kCage) && s_.prop[kBird] != 0)
    carry(object == kBird ? kCage : kBird);
  carry(object);
  speak(54);
}

// Also the way out for objects thrown without a special effect and for filling the vase. Cases
// that use the object up return early; the rest only choose a message and reach the shared drop at
// the end.
void Engine::verb_drop(Command& command) {
  int object = command.object;
  if (object == kRod && toting(kRod2) && !toting(kRod)) object = kRod2;
  int liquid = bottle_liquid();
  // A bottled liquid can't be put down alone, so its bottle is dropped instead.
  if (liquid != kNoObject && object == liquid) object = kBottle;
  if (!toting(object)) {
    default_message(kDrop);
    return;
  }
  int message = 54;
  if (object == kBird && here(kSnake)) {
    message = 30;
    // Once closed is set, this ends in death before the bird or the snake is moved.
    if (s_.closed) {
      speak(30);
      die();
      return;
    }
    move_object(kSnake, 0);
    s_.prop[kSnake] = -1;
  } else if (object == kCoins && here(kVendingMachine)) {
    move_object(kCoins, 0);
    drop(kBatteries, s_.location);
    print_object(kBatteries, 0);
    return;
  } else if (object == kBird && at(kDragon) && s_.prop[kDragon] == 0) {
    speak(154);
    move_object(kBird, 0);
    s_.prop[kBird] = 0;
    // The bird is what drives the snake away, so losing it while the snake is still in place adds
    // one to the lost treasures.
    if (s_.place[kSnake] != 0) ++s_.treasures_lost;
    return;
  }
  if (object == kBear && at(kTroll)) {
    message = 163;
    troll_leaves();
    // State 2 also keeps verb_foo from moving the troll to state 1, since that step asks for state
    // 0.
    s_.prop[kTroll] = 2;
  } else if (object == kVase) {
    if (s_.location != 96) {
      bool cushioned = at(kPillow);
      // On the pillow the vase stays whole: state 0, text 1. Elsewhere it breaks: state 2, text 3,
      // and fixed becomes -1 so that the pieces can't be taken. Location 96 skips all this and
      // gives the ordinary message.
      s_.prop[kVase] = cushioned ? 0 : 2;
      print_object(kVase, s_.prop[kVase] + 1);
      if (!cushioned) s_.fixed[kVase] = -1;
      message = 0;
    }
  }
  // The liquid stops being carried, but the bottle's own state still tells what is in it.
  if (object == kBottle && liquid != kNoObject) move_object(liquid, 0);
  // The bird goes down inside its cage and keeps its state; dropping the bird itself sets it free
  // on the next line.
  if (object == kCage && s_.prop[kBird] != 0) drop(kBird, s_.location);
  if (object == kBird) s_.prop[kBird] = 0;
  drop(object, s_.location);
  speak(message);
}

void Engine::verb_lock(Command& command) {
  int object = command.object;
  bool opening = command.verb == kOpen;
  switch (object) {
    case kClam:
    case kOyster: {
      int k = object == kOyster ? 1 : 0;
      // Each later test overrides the earlier ones, and k picks the oyster's text of each pair.
      // Message 124 is left only for opening a clam that is not carried while holding the trident,
      // and only then does the clam give way to the oyster, with the pearl at 105.
      int message = 124 + k;
      if (toting(object)) message = 120 + k;
      if (!toting(kTrident)) message = 122 + k;
      if (!opening) message = 61;
      if (message == 124) {
        move_object(kClam, 0);
        drop(kOyster, s_.location);
        drop(kPearl, 105);
      }
      speak(message);
      return;
    }
    case kKeys:
      speak(55);
      return;
    case kGrate: {
      if (!here(kKeys)) {
        speak(31);
        return;
      }
      if (s_.closing) {
        // The clock is set to 15 on the first attempt only, so repeated tries can't win more time.
        if (!s_.panic) s_.clock2 = 15;
        s_.panic = 1;
        speak(130);
        return;
      }
      // 34 already locked, 35 now locked, 36 now unlocked, 37 already unlocked.
      int message = 34 + (s_.prop[kGrate] != 0 ? 1 : 0);
      s_.prop[kGrate] = opening ? 1 : 0;
      speak(message + 2 * s_.prop[kGrate]);
      return;
    }
    case kCage:
      speak(32);
      return;
    case kDoor:
      speak(s_.prop[kDoor] == 1 ? 54 : 111);
      return;
    case kChain:
      if (!here(kKeys)) {
        speak(31);
        return;
      }
      if (opening) {
        if (s_.prop[kChain] == 0) {
          speak(37);
        } else if (s_.prop[kBear] == 0) {
          speak(41);
        } else {
          s_.prop[kChain] = 0;
          s_.fixed[kChain] = 0;
          // Unlocking also frees the bear to be taken, except in state 3, which is left as it is.
          if (s_.prop[kBear] != 3) {
            s_.prop[kBear] = 2;
            s_.fixed[kBear] = 0;
          }
          speak(171);
        }
        return;
      }
      if (s_.prop[kChain] != 0) {
        speak(34);
      } else if (s_.location != 130) {
        speak(173);
      } else {
        s_.prop[kChain] = 2;
        // A carried chain is put down before it is fixed, so it ends up locked at this location
        // and not in the player's hands.
        if (toting(kChain)) drop(kChain, s_.location);
        s_.fixed[kChain] = -1;
        speak(172);
      }
      return;
    default:
      speak(33);
  }
}

// Takes one settled target, whether named by the player or chosen by kill_target, which passes no
// object when it finds nobody. Most targets only get an answer; the bird and the dragon can really
// die.
void Engine::verb_kill(Command& command) {
  switch (command.object) {
    case kNoObject:
      speak(44);
      return;
    case kBird:
      if (s_.closed) {
        speak(137);
        return;
      }
      move_object(kBird, 0);
      s_.prop[kBird] = 0;
      if (s_.place[kSnake] == 19) ++s_.treasures_lost;
      speak(45);
      return;
    case kSnake:
      speak(46);
      return;
    case kClam:
    case kOyster:
      speak(150);
      return;
    case kDwarf:
      if (s_.closed) {
        die();
        return;
      }
      speak(49);
      return;
    case kDragon: {
      if (s_.prop[kDragon] != 0) {
        speak(167);
        return;
      }
      // Bare hands are the only means, so the player must confirm. Any answer but Yes leaves
      // everything unchanged.
      if (yes_no(49, 0, 0) != Answer::Yes) return;
      print_object(kDragon, 1);
      s_.prop[kDragon] = 2;
      s_.fixed[kDragon] = -1;
      move_object(kRug + 100, 0);
      // The rug is no longer under the dragon: it lies free, and scores.
      s_.prop[kRug] = 0;
      move_object(kDragon, 120);
      move_object(kRug, 120);
      // The scene on both sides, 119 and 121, is merged into 120. Whatever lies on either side
      // moves along, and new_location takes the player there too, so nothing stays behind.
      for (int object = 1; object < kObjectSlots; ++object)
        if (s_.place[object] == 119 || s_.place[object] == 121) move_object(object, 120);
      s_.new_location = 120;
      return;
    }
    case kTroll:
      speak(157);
      return;
    case kBear:
      // Integer division maps the bear's states to texts: 0 gives 165, 1 and 2 give 166, and 3
      // gives 167.
      speak(165 + (s_.prop[kBear] + 1) / 2);
      return;
    default:
      default_message(kKill);
  }
}

void Engine::verb_pour(Command& command) {
  int object = command.object;
  if (object == kBottle || object == kNoObject) object = bottle_liquid();
  if (object == kNoObject) {
    say_what(command);
    return;
  }
  // A liquid counts as carried only through its own place entry, which fill_bottle sets when the
  // bottle is in hand.
  if (!toting(object)) {
    default_message(kPour);
    return;
  }
  if (object != kWater && object != kOil) {
    speak(78);
    return;
  }
  // The liquid is spent before the target is looked at, so pouring empties the bottle even where
  // it has no effect.
  s_.prop[kBottle] = 1;
  move_object(object, 0);
  if (at(kPlant)) {
    if (object == kOil) {
      speak(112);
      return;
    }
    // Prints the growth text from the old state, then advances it. States run 0, 2, 4 and back to
    // 0, with texts 1, 3 and 5, and kPlant2 follows at half the value: 1, 2, 0.
    print_object(kPlant, s_.prop[kPlant] + 1);
    s_.prop[kPlant] = static_cast<Word>((s_.prop[kPlant] + 2) % 6);
    s_.prop[kPlant2] = static_cast<Word>(s_.prop[kPlant] / 2);
    describe_here();
    return;
  }
  if (at(kDoor)) {
    // Oil sets the state that lets the door open in verb_lock; water sets it back to 0.
    s_.prop[kDoor] = object == kOil ? 1 : 0;
    speak(object == kOil ? 114 : 113);
    return;
  }
  speak(77);
}

void Engine::verb_throw(Command& command) {
  int object = command.object;
  if (object == kRod && toting(kRod2) && !toting(kRod)) object = kRod2;
  command.object = object;
  if (!toting(object)) {
    default_message(kThrow);
    return;
  }
  // A treasure thrown to the troll is accepted as payment: it leaves play with place 0, and the
  // troll goes.
  if (is_treasure(object) && at(kTroll)) {
    speak(159);
    move_object(object, 0);
    troll_leaves();
    return;
  }
  if (object == kFood && here(kBear)) {
    command.object = kBear;
    verb_feed(command);
    return;
  }
  // Everything but the axe is simply dropped, with all the effects of verb_drop, such as a
  // breaking vase.
  if (object != kAxe) {
    verb_drop(command);
    return;
  }
  int message;
  int dwarf_slot = 0;
  // The search stops below kPirateSlot, so the axe is never aimed at the pirate, and it finds
  // nobody while dwarf_activity is below 2.
  for (int slot = 1; slot < kPirateSlot && s_.dwarf_activity >= 2; ++slot)
    if (s_.dwarf_location[slot] == s_.location) {
      dwarf_slot = slot;
      break;
    }
  if (dwarf_slot != 0) {
    if (random_.percent(33)) {
      s_.dwarf_location[dwarf_slot] = 0;
      s_.dwarf_seen[dwarf_slot] = 0;
      // The text is chosen before the count goes up, so the first kill gives 149 and later ones
      // 47.
      message = s_.dwarves_killed == 0 ? 149 : 47;
      ++s_.dwarves_killed;
    } else {
      message = 48;
    }
  } else if (at(kDragon) && s_.prop[kDragon] == 0) {
    message = 152;
  } else if (at(kTroll)) {
    message = 158;
  } else if (here(kBear) && s_.prop[kBear] == 0) {
    speak(164);
    drop(kAxe, s_.location);
    // The axe now lies fixed beside the bear and can't be taken back until verb_feed clears both
    // values.
    s_.fixed[kAxe] = -1;
    s_.prop[kAxe] = 1;
    return;
  } else {
    // The object is cleared so that kill_target looks for a victim. The verb is still THROW there,
    // which leaves the bird out, and the axe stays in hand.
    command.object = 0;
    kill_target(command);
    return;
  }
  speak(message);
  drop(kAxe, s_.location);
  describe_here();
}

void Engine::verb_feed(Command& command) {
  switch (command.object) {
    case kBear:
      // Food is tested before the bear's state, so the refusals below are heard only when there is
      // none here.
      if (here(kFood)) {
        move_object(kFood, 0);
        s_.prop[kBear] = 1;
        s_.fixed[kAxe] = 0;
        s_.prop[kAxe] = 0;
        speak(168);
      } else if (s_.prop[kBear] == 0) {
        speak(102);
      } else if (s_.prop[kBear] == 3) {
        speak(110);
      } else {
        default_message(kFeed);
      }
      return;
    case kBird:
      speak(100);
      return;
    case kSnake:
      // The snake eats nothing but the bird, and that loses the means to drive it away, hence the
      // lost treasure.
      if (s_.closed || !here(kBird)) {
        speak(102);
        return;
      }
      move_object(kBird, 0);
      s_.prop[kBird] = 0;
      ++s_.treasures_lost;
      speak(101);
      return;
    case kDwarf:
      if (!here(kFood)) {
        default_message(kFeed);
        return;
      }
      // Feeding a dwarf only raises the activity level. It stops at 32767, the largest value a
      // signed 16-bit word can hold.
      if (s_.dwarf_activity < 32767) ++s_.dwarf_activity;
      speak(103);
      return;
    case kDragon:
      speak(s_.prop[kDragon] != 0 ? 110 : 102);
      return;
    case kTroll:
      speak(182);
      return;
    default:
      speak(14);
  }
}

void Engine::fill_bottle() {
  if (s_.prop[kBottle] != 1) {
    speak(105);
    return;
  }
  int liquid = location_liquid();
  if (liquid == kNoObject) {
    speak(106);
    return;
  }
  // The bottle's states are 0 for water, 1 for empty and 2 for oil.
  s_.prop[kBottle] = liquid == kOil ? 2 : 0;
  // Marks the liquid as carried along with its bottle, which verb_pour relies on.
  if (toting(kBottle)) s_.place[liquid] = -1;
  speak(liquid == kOil ? 108 : 107);
}

void Engine::verb_fill(Command& command) {
  if (command.object == kBottle) {
    fill_bottle();
    return;
  }
  if (command.object == kVase) {
    if (location_liquid() == kNoObject) {
      speak(144);
    } else if (!toting(kVase)) {
      speak(29);
    } else {
      speak(145);
      // Whether the vase survives is left to the drop rules, so a pillow or location 96 spares it.
      verb_drop(command);
    }
    return;
  }
  speak(29);
}

void Engine::verb_blast() {
  if (!s_.closed || s_.prop[kRod2] < 0) {
    default_message(kBlast);
    return;
  }
  // Later tests win: at 115 with the rod also here the result is 135, not 134. The same number
  // serves as the message and stays in the state as the bonus.
  s_.bonus = 133;
  if (s_.location == 115) s_.bonus = 134;
  if (here(kRod2)) s_.bonus = 135;
  speak(s_.bonus);
  end_game();
}

void Engine::verb_read(Command& command) {
  if (dark()) {
    print("I see no " + command.object_word + " here.\n");
    return;
  }
  switch (command.object) {
    case kMagazine:
      speak(190);
      return;
    case kTablet:
      speak(196);
      return;
    case kMessage:
      speak(191);
      return;
    case kOyster:
      // The hint can be read only from an oyster in hand after closing; otherwise the default
      // message follows.
      if (toting(kOyster) && s_.closed) {
        yes_no(192, 193, 0);
        return;
      }
      break;
    default:
      break;
  }
  default_message(kRead);
}

void Engine::verb_break(Command& command) {
  if (command.object == kMirror) {
    if (!s_.closed) {
      speak(148);
      return;
    }
    speak(197);
    die();
    return;
  }
  // Only a whole vase can be broken. It is put down first, since the pieces become fixed and must
  // lie at a location.
  if (command.object == kVase && s_.prop[kVase] == 0) {
    if (toting(kVase)) drop(kVase, s_.location);
    s_.prop[kVase] = 2;
    s_.fixed[kVase] = -1;
    speak(198);
    return;
  }
  default_message(kBreak);
}

}  // namespace kaverna
