/*
 * Builds the cave game and passes the runtime's calls on to it. open_texts() fills the texts,
 * initialise() parses the travel rows and constructs the engine on references to both, and the
 * later calls go to that engine. save() and restore() move its state to and from a file through
 * encode_save() and decode_save(). File trouble is printed and returned as false, while
 * inconsistent data is printed and thrown as FatalError.
 */
#include "kaverna/game/game.h"

#include <fstream>
#include <iterator>
#include <variant>

#include "kaverna/game/engine.h"
#include "kaverna/game/savefile.h"
#include "kaverna/game/travelrows.h"

namespace kaverna {

// The engine with what it reads: the texts and the parsed travel table.
struct Game::Parts {
  // Texts and travel are declared before the engine, which keeps references to them: members are
  // destroyed in reverse order, so the engine goes first.
  CaveTexts texts;
  TravelTable travel;
  std::optional<line::Guarded<Engine>> engine;  // its state is written every turn
};

Game::Game(GameIO& io, line::GuardedHeap& heap) : io_(io), heap_(heap), parts_(heap) {}
Game::~Game() = default;

// The optional is empty until initialise() has run, and dereferencing it before then is undefined
// behaviour.
Engine& Game::engine() const {
  return **parts_->engine;
}

bool Game::open_texts(const std::filesystem::path& dir) {
  std::optional<CaveTexts::OpenError> error = parts_->texts.open(dir);
  if (!error) return true;
  if (auto* missing = std::get_if<TextsMissing>(&*error)) {
    io_.print(missing->message);
    return false;
  }
  const auto& damaged = std::get<TextsDamaged>(*error);
  io_.print(damaged.message);
  io_.print("Fatal error number " + std::to_string(damaged.fatal_number) + "\n");
  throw FatalError(damaged.fatal_number);
}

void Game::initialise() {
  auto parsed = parse_travel_rows(kTravelRows);
  if (auto* fault = std::get_if<TravelFault>(&parsed)) {
    io_.print("Bad travel entry " + fault->entry + " at location " +
              std::to_string(fault->location) + ".\n");
    io_.print("Fatal error number " + std::to_string(fault->fatal_number) + "\n");
    throw FatalError(fault->fatal_number);
  }
  // The table reaches its final place before the engine is given a reference to it.
  parts_->travel = std::get<TravelTable>(std::move(parsed));
  parts_->engine.emplace(heap_, io_, parts_->texts, parts_->travel);
  engine().initialise();
}

void Game::seed(std::uint32_t value) {
  engine().seed(value);
}
Instructions Game::ask_instructions() {
  return engine().ask_instructions();
}
void Game::play_turn() {
  engine().play_turn();
}
GameStatus Game::status() const {
  return engine().status();
}
int Game::final_score() {
  return engine().final_score();
}
int Game::score() const {
  return engine().score();
}
void Game::describe_in_full() {
  engine().describe_in_full();
}

bool Game::save(const std::filesystem::path& file) {
  const Engine& current = engine();
  std::vector<std::uint8_t> bytes = encode_save(current.state(), current.travel_here());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    io_.print("Sorry, I can't create the file..." + file.string() + "\n");
    return false;
  }
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so the test after it also catches a write that failed
  // late.
  out.close();
  if (!out) {
    io_.print("Sorry, I can't close the file..." + file.string() + "\n");
    return false;
  }
  return true;
}

bool Game::restore(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    io_.print("Sorry, I can't open the file..." + file.string() + "\n");
    return false;
  }
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  // A read error only warns here; decode_save() still refuses bytes that do not have the exact
  // size.
  if (in.bad()) io_.print("Warning -- can't close save file..." + file.string() + "\n");
  SaveDecodeResult decoded = decode_save(bytes);
  if (!decoded.state) {
    io_.print("Sorry, the saved game in " + file.string() + " is damaged (" + decoded.fault +
              ").\n");
    return false;
  }
  // Replaced only after the whole file has decoded, so a refused file leaves the running game as
  // it was.
  engine().state() = *decoded.state;
  engine().state().quit_or_save = 0;
  return true;
}

}  // namespace kaverna
