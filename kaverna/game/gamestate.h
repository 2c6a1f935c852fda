#pragma once

#include <array>
#include <cstdint>

#include "kaverna/game/objects.h"
#include "kaverna/game/travel.h"

namespace kaverna {

using Word = std::int16_t;

// Everything a game is made of, in the order the save file holds it.
struct GameState {
  std::array<TravelEntry, kMaxTravelEntries> travel{};  // the current location's entries
  std::array<Word, kVerbs + 1> verb_messages{};         // default message per verb
  int verb = 0, object = 0, motion = 0;                 // the command being done
  std::array<char, 20> word1{}, word2{};                // the two typed words
  int moves = 0;
  int location = 2, previous = 2, before_previous = 2, new_location = 1;
  std::array<Word, kLocations + 1> conditions{};  // index 0 unused
  std::array<Word, kObjectSlots> place{};         // -1 carried, 0 nowhere
  std::array<Word, kObjectSlots> fixed{};         // second place, -1 immovable
  std::array<Word, kLocations + 1> visits{};      // index 0 unused
  std::array<Word, kObjectSlots> prop{};          // negative: not yet seen
  int treasures_unseen = 15;
  int treasures_lost = 0;
  int lamp_life = 330;
  int lamp_warned = 0;
  int was_dark = 0;
  int closing = 0;
  int closed = 0;
  int carried = 0;
  int looks = 0;
  int knife_location = 0;
  int clock1 = 30;
  int clock2 = 50;
  int panic = 0;
  std::array<Word, kDwarfSlots> dwarf_location{};
  int dwarf_activity = 0;
  std::array<Word, kDwarfSlots> dwarf_seen{};
  std::array<Word, kDwarfSlots> dwarf_old_location{};
  int relocation_spot = 18;
  int dwarves_killed = 0;
  int chest_location = 114;
  int chest_message_location = 140;
  int bonus = 0;
  int deaths = 0;
  int kill_scratch = 0;
  int gave_up = 0;
  int foo_progress = 0;
  int quit_or_save = 0;
  int trace = 0;
};

}  // namespace kaverna
