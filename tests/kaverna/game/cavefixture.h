#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "kaverna/game/cavetexts.h"
#include "kaverna/game/engine.h"
#include "kaverna/game/travel.h"
#include "tests/kaverna/game/scriptedgame.h"

namespace kaverna::test {

// Texts that name themselves: message n reads "M<n>\n", location n "L<n>\n"
// (long) or "S<n>\n" (short), object n in state s "O<n>.<s>\n" and its
// inventory text "I<n>\n". Output then shows exactly which rule spoke.
inline void write_named_texts(const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  std::ofstream long_texts(directory / "kavern1.txt", std::ios::binary);
  std::ofstream short_texts(directory / "kavern2.txt", std::ios::binary);
  for (int n = 1; n <= 145; ++n) {
    long_texts << "L" << n << "\n#\n";
    short_texts << "S" << n << "\r\n#\r\n";
  }
  std::ofstream objects(directory / "kavern3.txt", std::ios::binary);
  for (int n = 1; n <= 100; ++n) {
    objects << "I" << n << "\n";
    for (int state = 0; state <= 5; ++state) objects << "/O" << n << "." << state << "\n";
    objects << "/#\n";
  }
  std::ofstream messages(directory / "kavern4.txt", std::ios::binary);
  for (int n = 1; n <= 201; ++n) messages << "M" << n << "\n#\n";
}

class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavgame-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDirectory() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// An engine over the named texts and a travel table the test writes.
class CaveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    write_named_texts(directory_.path());
    ASSERT_FALSE(texts_.open(directory_.path()));
    start({});
  }

  // rows: location -> row text; every other location has no passages.
  void start(std::initializer_list<std::pair<int, std::string_view>> rows) {
    std::array<std::string_view, 146> table{};
    for (auto [location, row] : rows) table[location] = row;
    auto parsed = parse_travel_rows(table);
    ASSERT_TRUE(std::holds_alternative<TravelTable>(parsed));
    travel_ = std::get<TravelTable>(parsed);
    engine_ = std::make_unique<Engine>(io_, texts_, travel_);
    engine_->initialise();
    engine_->seed(511);
  }

  // Puts the player at a location without a turn. The dwarves and the
  // pirate stay out of the way unless a test calls them back.
  void stand_at(int location) {
    GameState& s = engine_->state();
    s.location = s.new_location = s.previous = s.before_previous = location;
    s.dwarf_location.fill(0);
    s.dwarf_activity = 2;
  }

  void initialise_at(int location) {
    engine_->initialise();
    stand_at(location);
  }

  // Plays one turn with one typed line and returns what it printed.
  std::string turn(const std::string& line) {
    io_.lines.clear();
    io_.type({line});
    io_.take_output();
    engine_->play_turn();
    // A command that asks again has met the end of the script: start afresh.
    io_.lines.clear();
    io_.exhausted = false;
    return io_.take_output();
  }

  GameState& state() { return engine_->state(); }

  TempDirectory directory_;
  CaveTexts texts_;
  TravelTable travel_;
  ScriptedIO io_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace kaverna::test
