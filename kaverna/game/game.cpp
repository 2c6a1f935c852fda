#include "kaverna/game/game.h"

// Placeholder until the engine lands: the interface links, the game says so.
namespace kaverna {

class Engine {};

Game::Game(GameIO& io) : io_(io) {}
Game::~Game() = default;
bool Game::open_texts(const std::filesystem::path&) {
  io_.print("The cave is not available yet.\n");
  return false;
}
void Game::initialise() {}
void Game::seed(std::uint32_t) {}
Instructions Game::ask_instructions() {
  return Instructions::Quit;
}
void Game::play_turn() {}
GameStatus Game::status() const {
  return GameStatus::Ended;
}
int Game::final_score() {
  return 0;
}
int Game::score() const {
  return 0;
}
bool Game::save(const std::filesystem::path&) {
  return false;
}
bool Game::restore(const std::filesystem::path&) {
  return false;
}
void Game::describe_in_full() {}

}  // namespace kaverna
