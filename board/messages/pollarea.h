// The poll area of POLL.DAT: polls 1 to 8, each a question, its author line,
// up to eight choices and their votes, at fixed places in the 10000 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "board/systemfiles/boarddata.h"

namespace board {

inline constexpr int kPolls = 8;
inline constexpr int kPollChoices = 8;
inline constexpr std::size_t kPollTextTyped = 75;

struct Poll {
  std::string question;
  std::string author;
  std::array<std::string, kPollChoices + 1> choices;  // 1 to 8; 0 is not used
  std::array<std::int16_t, kPollChoices + 1> votes{};

  // A poll exists when its question and its first choice are not empty.
  bool exists() const { return !question.empty() && !choices[1].empty(); }
  // The choices end at the first empty one.
  int choicecount() const;
};

using PollBytes = std::span<std::uint8_t, kPollBytes>;

// Poll k (1 to 8) as stored.
Poll readpoll(std::span<const std::uint8_t, kPollBytes> area, int k);

// Stores a text into its 82-byte slot as the board always did: the text and
// its NUL, the slot's other bytes left as they were.
void writepolltext(PollBytes area, int k, std::size_t offset, const std::string& text);
void writepollvotes(PollBytes area, int k, int choice, std::int16_t votes);
// Where a poll's texts sit within it.
inline constexpr std::size_t kPollQuestionAt = 0;
inline constexpr std::size_t kPollAuthorAt = 82;
inline constexpr std::size_t pollchoiceat(int j) {
  return 164 + 82 * static_cast<std::size_t>(j);
}

}  // namespace board
