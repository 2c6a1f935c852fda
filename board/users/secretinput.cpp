/*
 * Reads keys one by one into a string and echoes a star for each character kept.
 */
#include "board/users/secretinput.h"

namespace board {

std::string inputsecret(line::Terminal& term, std::size_t max) {
  constexpr int kBackspace = 8;
  std::string secret;
  term.setinputactive(true);
  for (;;) {
    const int key = term.getkey();
    // A lost call also ends the entry and returns what was typed so far, so callers must test
    // callended.
    if (term.callended() || key == '\r' || key == '\n') break;
    if (key == kBackspace) {
      if (!secret.empty()) {
        secret.pop_back();
        term.putstring("\b \b");
      }
    } else if (key > 0 && key < 256 && secret.size() < max) {
      secret += static_cast<char>(key);
      term.putboth('*');
    }
  }
  term.setinputactive(false);
  term.putboth('\n');
  return secret;
}

}  // namespace board
