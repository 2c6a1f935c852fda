/*
 * Reads the name prompt's line key by key, choosing the echo of each character from the text typed
 * before it.
 */
#include "board/logon/nameinput.h"

#include <algorithm>
#include <string_view>

namespace board {
namespace {

constexpr int kBackspace = 8;

// Whatever follows the second comma of a network log-in line is its password.
bool insecretpart(std::string_view typed) {
  // The prefix's own comma counts, so "QarNet1,5," already has both and the next character is
  // password.
  return typed.starts_with(kNetworkLoginPrefix) && std::count(typed.begin(), typed.end(), ',') >= 2;
}

}  // namespace

std::string inputnameline(line::Terminal& term, std::size_t max) {
  term.setinputactive(true);
  std::string text;
  for (;;) {
    const int key = term.getkey();
    if (term.callended() || key == '\r') break;
    if (key == 0) continue;
    if (key == kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        term.putstring("\b \b");
      }
      continue;
    }
    if (text.size() < max) {
      // Tested before the key is added, so the second comma still shows as itself. Backspacing
      // over that comma brings the plain echo back.
      const bool secret = insecretpart(text);
      text += static_cast<char>(key);
      term.putboth(secret ? '*' : static_cast<char>(key));
    }
  }
  term.putboth('\n');
  term.setinputactive(false);
  return text;
}

}  // namespace board
