/*
 * Reads and writes single polls inside the raw bytes of the poll area. A poll's start is its
 * number times the stride, and each access adds a field's offset to it. Only memory is touched
 * here, so a caller that changes the area must also write it to the file.
 */
#include "board/messages/pollarea.h"

#include <algorithm>

#include "board/systemfiles/recordbytes.h"

namespace board {
namespace {

constexpr std::size_t kPollStride = 1004;
constexpr std::size_t kTextSlot = 82;
constexpr std::size_t kVotesAt = 984;

std::size_t pollstart(int k) {
  // Poll 1 starts at byte 1004, not 0. A number out of range is clamped, so 9 lands on poll 8 at
  // byte 8032.
  return static_cast<std::size_t>(std::clamp(k, 1, kPolls)) * kPollStride;
}

std::string slottext(std::span<const std::uint8_t, kPollBytes> area, std::size_t at) {
  return recordbytes::gettext(area, at, kTextSlot);
}

}  // namespace

int Poll::choicecount() const {
  // The count is tested first, which keeps the index at 8 or below.
  int count = 0;
  while (count < kPollChoices && !choices[static_cast<std::size_t>(count + 1)].empty()) ++count;
  return count;
}

Poll readpoll(std::span<const std::uint8_t, kPollBytes> area, int k) {
  const std::size_t start = pollstart(k);
  Poll poll;
  poll.question = slottext(area, start + kPollQuestionAt);
  poll.author = slottext(area, start + kPollAuthorAt);
  for (int j = 1; j <= kPollChoices; ++j) {
    const auto index = static_cast<std::size_t>(j);
    poll.choices[index] = slottext(area, start + pollchoiceat(j));
    poll.votes[index] = recordbytes::gets16(area, start + kVotesAt + 2 * index);
  }
  return poll;
}

void writepolltext(PollBytes area, int k, std::size_t offset, const std::string& text) {
  recordbytes::puttext(area, pollstart(k) + offset, kTextSlot, text);
}

void writepollvotes(PollBytes area, int k, int choice, std::int16_t votes) {
  // The votes have an unused place 0 too, so choice 1 lies at offset 986.
  const std::size_t at = pollstart(k) + kVotesAt + 2 * static_cast<std::size_t>(choice);
  recordbytes::puts16(area, at, votes);
}

}  // namespace board
