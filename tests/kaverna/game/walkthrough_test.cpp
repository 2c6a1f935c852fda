// The whole game, played from the start as a caller would, against the
// cave shipped in the sample board.
#include <gtest/gtest.h>

#include <new>

#include "kaverna/game/game.h"
#include "tests/kaverna/game/scriptedgame.h"

namespace kaverna::test {
namespace {

TEST(Walkthrough, SeedFiveHundredElevenEndsWithTheFullScore) {
  ScriptedIO io;
  for (const std::string& line : read_lines(source_path("tests/kaverna/data/walkthrough.txt")))
    io.lines.push_back(line);
  std::size_t commands = io.lines.size();
  line::GuardedHeap heap = gameheap();
  Game game(io, heap);
  ASSERT_TRUE(game.open_texts(source_path("sample/doors/kaverna")));
  game.initialise();
  ASSERT_NE(game.ask_instructions(), Instructions::Quit);
  game.seed(511);
  while (game.status() == GameStatus::Playing && !io.ending()) game.play_turn();
  ASSERT_EQ(game.status(), GameStatus::Ended)
      << io.output.substr(io.output.size() > 3000 ? io.output.size() - 3000 : 0);
  EXPECT_EQ(io.reads, static_cast<int>(commands)) << "every command of the walkthrough is used";
  EXPECT_EQ(game.final_score(), 350)
      << io.output.substr(io.output.size() > 3000 ? io.output.size() - 3000 : 0);
}

}  // namespace
}  // namespace kaverna::test
