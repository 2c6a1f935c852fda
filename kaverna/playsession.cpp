/*
 * Runs one visit from the offer of a saved game to the high score table. The game talks to the
 * caller through an io object wrapped around the line, and turns go on until the game's status
 * changes or that io is ending. An ending line or a fatal error leaves early, with no score
 * recorded and nothing saved.
 */
#include "kaverna/playsession.h"

#include "kaverna/doorgameio.h"
#include "kaverna/game/game.h"
#include "kaverna/runtime/hiscores.h"
#include "kaverna/runtime/players.h"
#include "platform/dosfile.h"

namespace kaverna {
namespace {

constexpr std::size_t kAnswerMax = 78;

bool wantsresume(DoorLine& line) {
  line.print("\nDo you want to resume your saved game?\n");
  const std::string answer = line.inputline(kAnswerMax);
  // Only an answer starting with n or N declines, so pressing Enter resumes.
  return answer.empty() || (answer.front() != 'n' && answer.front() != 'N');
}

void showhighscores(DoorLine& line, platform::Clock& clock, int score, std::string_view name) {
  line.print("\n");
  const HighScoreResult result = recordhighscore(clock, score, name);
  line.print(highscorebox(result.table));
}

}  // namespace

int playsession(DoorLine& line, const StartedDoor& door, platform::Clock& clock,
                line::GuardedHeap& heap) {
  const std::string savefile = savefilename(door.player);
  const bool resume = platform::fileexists(savefile) && wantsresume(line);
  // The line may have ended during the question, so this is checked before a game is set up.
  if (line.ended() != DoorEnd::None) return kExitPlayed;
  line.print(
      "Type QUIT or SAVE to leave the game.\nYou can get additional instructions by typing "
      "HELP.\n");
  DoorGameIO io(line, heap);
  Game game(io, heap);
  try {
    if (!game.open_texts(".")) return kExitBadStart;
    game.initialise();
    bool restored = false;
    if (resume) {
      restored = game.restore(savefile);
      if (restored) {
        line.print("----\n");
        game.describe_in_full();
      }
    }
    // A restored game skips this question; a failed restore leads to it like a new game.
    if (!restored && game.ask_instructions() == Instructions::Quit) return kExitPlayed;
    game.seed(511);
    while (game.status() == GameStatus::Playing && !io.ending()) game.play_turn();
  } catch (const FatalError&) {
    return kExitBadStart;
  }
  // Time, idleness, hang-up and the operator end the game unsaved.
  if (io.ending()) return kExitPlayed;
  const GameStatus status = game.status();
  const int score = game.final_score();
  showhighscores(line, clock, score, door.session.playername);
  // A game being saved has already been entered in the high scores with its score so far.
  if (status == GameStatus::SaveRequested) game.save(savefile);
  return kExitPlayed;
}

}  // namespace kaverna
