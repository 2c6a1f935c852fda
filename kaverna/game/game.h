#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "kaverna/game/gameio.h"
#include "line/guardedheap.h"

namespace kaverna {

class Engine;

// Inconsistent game data or texts: "Fatal error number %d\n" has been
// printed and the program must end.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(int number)
      : std::runtime_error("Fatal error number " + std::to_string(number)), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

enum class GameStatus {
  Playing,        // keep calling play_turn()
  Ended,          // quit, death, lamp, blast: show the final score, then high scores
  SaveRequested,  // SAVE: final score, high scores, then save()
};

enum class Instructions { Shown, Skipped, Quit };

// The cave game as the door runtime drives it:
//   Game game(io, heap);                   // the game's buffers live in heap
//   if (!game.open_texts(dir)) end;        // "Sorry, I can't open kavernN.txt...\n" printed
//   game.initialise();                     // may throw FatalError (bad travel rows)
//   resume ? game.restore(path) + "----\n" + game.describe_in_full()
//          : game.ask_instructions() (Quit ends the program)
//   game.seed(511);
//   while (game.status() == GameStatus::Playing && !io.ending()) game.play_turn();
//   int score = game.final_score();        // prints the score lines
//   ... high scores ...; SaveRequested: game.save(path)
class Game {
 public:
  Game(GameIO& io, line::GuardedHeap& heap);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Opens kavern1.txt .. kavern4.txt in dir and computes their offsets.
  // False after printing the "Sorry, I can't open ..." line.
  // Throws FatalError for a file with too few entries.
  bool open_texts(const std::filesystem::path& dir);
  // All tables to their start values; validates the travel rows.
  void initialise();
  void seed(std::uint32_t seed);

  Instructions ask_instructions();
  void play_turn();
  GameStatus status() const;

  // Prints the score lines and returns the total for the high-score table.
  int final_score();
  int score() const;

  // False after printing the matching "Sorry, I can't ..." line. A restored
  // file is checked field by field; a damaged one is refused whole.
  bool save(const std::filesystem::path& file);
  bool restore(const std::filesystem::path& file);
  // After a restore: the current location described in full with its objects.
  void describe_in_full();

 private:
  struct Parts;
  Engine& engine() const;

  GameIO& io_;
  line::GuardedHeap& heap_;
  line::Guarded<Parts> parts_;
};

}  // namespace kaverna
