// The calling-time statistics over calltime.txt: calls per hour, per weekday
// and per week, and the bar rows the charts draw from them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace board {

struct CallTime {
  int hour = 0;
  int minute = 0;
  int weekday = 0;  // 0 = Sunday
};

// The lines of calltime.txt that hold three numbers; the others are passed over.
std::vector<CallTime> parsecalltimes(std::string_view text);

struct Counts {
  std::vector<int> perslot;
  int calls = 0;  // lines accepted
};

// Hours 0 .. 23 only.
Counts callsperhour(const std::vector<CallTime>& times);
// Hours 0 .. 24 and weekdays 0 .. 6.
Counts callsperweekday(const std::vector<CallTime>& times);
// Calls of each week, oldest first; a weekday below the one before starts a
// new week. 104 slots, reused from the first once full.
std::vector<int> callsperweek(const std::vector<CallTime>& times);

inline constexpr int kChartRows = 13;

// Row j (1 .. 13) of the hour chart, without its line end.
std::string hourchartrow(const Counts& counts, int j);
// Row j (1 .. 13) of the weekday chart, bars with the shadow of the bar to their left.
std::string weekdaychartrow(const Counts& counts, int j);
// One line of the week list: weeks ago, count and a bar of up to 60 stars.
std::string weekline(int weeksago, int count, int maximum);

}  // namespace board
