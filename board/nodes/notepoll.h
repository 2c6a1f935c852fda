// The menu prompt's look at the caller's node messages while it waits for a
// key: often at first, then less and less.
#pragma once

#include <cstdint>
#include <functional>

#include "line/terminal.h"

namespace board {

struct Context;

// Sets the terminal's look while a key is awaited, and clears it however the
// wait ends (a logoff does not return).
class KeyWaitPoll {
 public:
  KeyWaitPoll(line::Terminal& term, std::function<std::int64_t(std::int64_t)> poll) : term_(term) {
    term_.setkeywaitpoll(std::move(poll));
  }
  ~KeyWaitPoll() { term_.setkeywaitpoll(nullptr); }
  KeyWaitPoll(const KeyWaitPoll&) = delete;
  KeyWaitPoll& operator=(const KeyWaitPoll&) = delete;

 private:
  line::Terminal& term_;
};

// Reads the menu key; with a node directory, notes from other nodes are shown
// meanwhile and the prompt is shown again after them.
int waitformenukey(Context& ctx);

// When the next look is due, from the time of the last note shown (or the
// start of the wait) and the time of this look.
std::int64_t nextnotepoll(std::int64_t since, std::int64_t now);

}  // namespace board
