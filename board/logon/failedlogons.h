// Wrong passwords counted per account across calls and nodes, in a small
// text file in the system directory ("fail<account>.txt"), so that guessing by
// calling again and again slows down: after the tenth failure in an hour
// every further try of that account waits longer before it is answered.
#pragma once

#include <cstdint>
#include <string>

#include "board/systemfiles/recordnumbers.h"

namespace board {

struct Context;

inline constexpr int kFreeTriesPerHour = 10;

struct FailedLogons {
  std::int32_t inhour = 0;      // failures since the hour began
  std::int64_t hourstart = 0;   // epoch seconds of the first of them
  std::int32_t sincelogon = 0;  // failures since the last right password
};

std::string failedlogonpath(const Context& ctx, UserNumber user);

// The account's counts as stored; zeros when there are none.
FailedLogons readfailedlogons(Context& ctx, UserNumber user);

// Adds one failure at the given time, in one locked cycle of the file; the
// counts after it.
FailedLogons notefailedlogon(Context& ctx, UserNumber user, std::int64_t now);

// A right password: the counts start again.
void clearfailedlogons(Context& ctx, UserNumber user);

// How long a try waits before it is answered: nothing for the first ten in
// the hour, then five seconds more for each further one, two minutes at most.
std::int64_t guessdelayms(const FailedLogons& counts, std::int64_t now);

}  // namespace board
