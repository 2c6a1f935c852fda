// Typed commands are outside input: any lines played against the shipped
// cave leave a game that is in range and could be saved and restored.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "kaverna/game/cavetexts.h"
#include "kaverna/game/engine.h"
#include "kaverna/game/savefile.h"
#include "kaverna/game/travelrows.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

class LinesIO : public kaverna::GameIO {
 public:
  void print(std::string_view text) override { printed += text.size(); }
  std::string readline(std::size_t max) override {
    if (lines.empty()) {
      done = true;
      return {};
    }
    std::string line = lines.front().substr(0, max);
    lines.pop_front();
    return line;
  }
  bool ending() const override { return done; }
  std::deque<std::string> lines;
  std::size_t printed = 0;
  bool done = false;
};

struct Cave {
  Cave() {
    check(!texts.open(std::string(QAR_SOURCE_DIR) + "/sample/doors/kaverna"));
    travel = std::get<kaverna::TravelTable>(kaverna::parse_travel_rows(kaverna::kTravelRows));
  }
  kaverna::CaveTexts texts;
  kaverna::TravelTable travel;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Cave cave;
  LinesIO io;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty() && io.lines.size() < 400) {
    std::size_t end = input.find('\n');
    io.lines.emplace_back(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
  }
  kaverna::Engine engine(io, cave.texts, cave.travel);
  engine.initialise();
  engine.seed(511);
  while (engine.status() == kaverna::GameStatus::Playing && !io.ending()) engine.play_turn();
  const kaverna::GameState& state = engine.state();
  check(state.location >= 0 && state.location <= kaverna::kLocations);
  check(state.carried >= 0 && state.carried <= kaverna::kMaxCarried + 1);
  // A game that goes on could be saved; one stopped mid-turn may stand at 0
  // (just died, or looking again), and an ended game is never saved.
  if (engine.status() != kaverna::GameStatus::Ended && state.location != 0 &&
      state.new_location != 0)
    check(
        kaverna::decode_save(kaverna::encode_save(state, engine.travel_here())).state.has_value());
  engine.score();
  return 0;
}
