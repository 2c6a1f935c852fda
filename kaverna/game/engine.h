#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kaverna/game/cavetexts.h"
#include "kaverna/game/game.h"
#include "kaverna/game/gameio.h"
#include "kaverna/game/gamestate.h"
#include "kaverna/game/random.h"
#include "kaverna/game/travel.h"

namespace kaverna {

enum class Answer { No, Yes, Quit };

// One parsed command.
struct Command {
  int verb = 0;
  int object = 0;
  int motion = 0;
  std::string verb_word;    // as typed, for "%s what?\n"
  std::string object_word;  // as typed, for "I see no %s here.\n"
  std::string said;         // what SAY says
};

// The rules of the cave. Game is its face to the runtime; tests drive it
// directly with their own texts and travel rows.
class Engine {
 public:
  Engine(GameIO& io, const CaveTexts& texts, const TravelTable& travel);

  void initialise();
  void seed(std::uint32_t value) { random_.seed(value); }
  Instructions ask_instructions();
  void play_turn();
  GameStatus status() const { return status_; }
  int final_score();
  int score() const { return tally_score(nullptr); }
  void describe_in_full();

  GameState& state() { return s_; }
  const GameState& state() const { return s_; }
  const std::vector<TravelEntry>& travel_here() const;
  CaveRandom& random() { return random_; }

 private:
  // Unwinds a turn to play_turn(): the game has ended, or the runtime is ending.
  struct GameOver {};
  struct SessionEnding {};

  // engine.cpp: the turn and its notions.
  void run_turn();
  [[noreturn]] void fatal(int number);
  [[noreturn]] void end_game();
  void print(std::string_view text);
  void speak(int message);
  void print_object(int object, int state);
  std::string read_line();
  bool toting(int object) const { return s_.place[object] == -1; }
  bool at(int object) const { return at(object, s_.location); }
  bool at(int object, int location) const {
    return s_.place[object] == location || s_.fixed[object] == location;
  }
  bool here(int object) const { return toting(object) || at(object); }
  bool dark() const;
  bool forced(int location) const;
  int location_liquid() const;
  int bottle_liquid() const;
  bool dwarf_here() const;
  void carry(int object);
  void drop(int object, int location);
  void move_object(int object, int location);
  void put(int object, int location, int state);
  void troll_leaves();
  void describe();
  void list_objects();
  void describe_here();

  // parser.cpp
  Answer yes_no(int question, int yes_text, int no_text);
  Command read_command();
  void list_vocabulary();
  void reply_unknown_word();

  // movement.cpp
  void do_motion(int motion);
  void travel(int motion);
  bool condition_holds(int condition, int chance) const;
  void refuse_motion(int motion);
  void take_entry(const TravelEntry& entry);
  void special_route(int route);
  void go_back();

  // verbs_alone.cpp, verbs_object.cpp, objectnaming.cpp
  void do_command(Command& command);
  void intransitive(Command& command);
  void name_object(Command& command);
  void transitive(Command& command);
  void say_what(const Command& command);
  void default_message(int verb);
  void verb_take(Command& command);
  void verb_drop(Command& command);
  void verb_lock(Command& command);
  void verb_kill(Command& command);
  void verb_pour(Command& command);
  void verb_throw(Command& command);
  void verb_feed(Command& command);
  void verb_fill(Command& command);
  void verb_blast();
  void verb_read(Command& command);
  void verb_break(Command& command);
  void verb_inventory();
  void verb_foo(const Command& command);
  void kill_target(Command& command);
  void fill_bottle();

  // creatures.cpp
  void dwarves_act();
  void pirate_acts(bool moved);
  void pirate_takes_treasure();
  void hide_chest();

  // clocks.cpp: true when the cave has just closed.
  bool run_clocks();
  void start_closing();
  void close_cave();
  void tend_lamp();

  // death.cpp, score.cpp
  void die();
  int tally_score(GameIO* out) const;

  GameIO& io_;
  const CaveTexts& texts_;
  const TravelTable& travel_;
  CaveRandom random_;
  GameState s_;
  GameStatus status_ = GameStatus::Playing;
};

}  // namespace kaverna
