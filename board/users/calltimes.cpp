/*
 * Turns the text of the call-time log into records, counts them per hour, weekday or week, and
 * formats the counts as chart lines. Parsing drops lines without three leading numbers, and the
 * counting functions then skip hours outside their range. The two bar charts share reaches(),
 * which decides for each row whether a column is filled. Nothing here reads files or prints.
 */
#include "board/users/calltimes.h"

#include <algorithm>
#include <charconv>

#include "line/format.h"

namespace board {
namespace {

constexpr int kWeekSlots = 104;
constexpr int kBarWidth = 60;

// Takes one number off the front of text, so repeated calls walk along a line. Blanks and a plus
// sign are skipped by hand because from_chars accepts neither. On failure, overflow included, text
// stays as it was.
bool readnumber(std::string_view& text, int& value) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  if (at < text.size() && text[at] == '+') ++at;
  const char* begin = text.data() + at;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

int maximum(const Counts& counts) {
  return counts.perslot.empty() ? 0
                                : *std::max_element(counts.perslot.begin(), counts.perslot.end());
}

// A bar reaches row j when its count is at least this. With no calls at all
// nothing is drawn, rather than a chart full of bars.
bool reaches(const Counts& counts, int count, int j) {
  const int top = maximum(counts);
  // The threshold falls from near top in row 1 to 0 in the last row, where even an empty slot is
  // drawn as a base line. With top 3, halfway down it is 3 - 1 = 2.
  return top > 0 && count >= top - top * j / kChartRows;
}

}  // namespace

std::vector<CallTime> parsecalltimes(std::string_view text) {
  std::vector<CallTime> times;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::size_t stop = line.find('\x1A');
    const bool last = stop != std::string_view::npos;
    // Text before the 0x1A on the same line still counts; without one, stop is npos and the line
    // stays whole.
    line = line.substr(0, stop);
    CallTime t;
    if (readnumber(line, t.hour) && readnumber(line, t.minute) && readnumber(line, t.weekday))
      times.push_back(t);
    if (last) break;
  }
  return times;
}

Counts callsperhour(const std::vector<CallTime>& times) {
  Counts counts{std::vector<int>(24, 0), 0};
  for (const CallTime& t : times) {
    if (t.hour < 0 || t.hour > 23) continue;
    ++counts.perslot[static_cast<std::size_t>(t.hour)];
    // Counts only the calls that got a column, so the total matches the sum of the slots.
    ++counts.calls;
  }
  return counts;
}

Counts callsperweekday(const std::vector<CallTime>& times) {
  Counts counts{std::vector<int>(7, 0), 0};
  // Hour 24 is accepted here, although the hour chart has no column for it.
  for (const CallTime& t : times) {
    if (t.hour < 0 || t.hour > 24 || t.weekday < 0 || t.weekday > 6) continue;
    ++counts.perslot[static_cast<std::size_t>(t.weekday)];
    ++counts.calls;
  }
  return counts;
}

std::vector<int> callsperweek(const std::vector<CallTime>& times) {
  std::vector<int> slots;
  std::size_t next = 0;
  auto store = [&slots, &next](int count) {
    if (slots.size() < static_cast<std::size_t>(kWeekSlots))
      slots.push_back(count);
    else
      slots[next] = count;
    next = (next + 1) % kWeekSlots;
  };
  int week = 0;
  int previous = -1;
  for (const CallTime& t : times) {
    if (t.hour < 0 || t.hour > 24) continue;
    // A weekday lower than the one before starts a new week, so the records must be in time order:
    // 5, 6, 0, 1 gives two weeks of two calls.
    if (previous >= 0 && t.weekday < previous) {
      store(week);
      week = 0;
    }
    previous = t.weekday;
    ++week;
  }
  // The week in progress has no later call to close it. With no records this stores a single week
  // of 0.
  store(week);
  // Once the slots were reused, the list runs only up to the newest week.
  if (next != 0 && slots.size() == static_cast<std::size_t>(kWeekSlots)) slots.resize(next);
  return slots;
}

std::string hourchartrow(const Counts& counts, int j) {
  std::string row;
  for (int count : counts.perslot) row += reaches(counts, count, j) ? "XX\\" : "   ";
  return row;
}

std::string weekdaychartrow(const Counts& counts, int j) {
  std::string row;
  for (std::size_t day = 0; day < counts.perslot.size(); ++day) {
    // Every cell is 11 characters wide, which keeps the columns aligned.
    if (reaches(counts, counts.perslot[day], j))
      row += "XXXXXXXXXX\\";
    else if (day > 0 && j > 1 && reaches(counts, counts.perslot[day - 1], j - 1))
      row += "\\          ";
    else
      row += "           ";
  }
  return row;
}

std::string weekline(int weeksago, int count, int maximum) {
  const int top = std::max(maximum, 1);
  // A count of 5 against a maximum of 8 gives 60 * 5 / 8 = 37 stars. The product is taken in long
  // long so that it cannot overflow an int, and the clamp holds the bar within 60.
  const auto stars = static_cast<std::size_t>(std::clamp(
      static_cast<long long>(kBarWidth) * count / top, 0LL, static_cast<long long>(kBarWidth)));
  const std::string bar(stars, '*');
  return line::cformat(" %4d | %5d %s\n", {weeksago, count, bar}, 200).text;
}

}  // namespace board
