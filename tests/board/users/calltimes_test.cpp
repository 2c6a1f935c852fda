// The calling-time statistics: what each chart counts and how its rows are drawn.
#include "board/users/calltimes.h"

#include <gtest/gtest.h>

#include <string>

namespace board {
namespace {

// Checks the chain from log text to drawn chart: parsecalltimes makes CallTime records of hour,
// minute and weekday, the calls functions count them, and the row functions turn counts into text.
// Tests enter at any link, so records and counts are often built by hand.
std::vector<CallTime> times(std::initializer_list<CallTime> list) {
  return list;
}

TEST(CallTimes, ReadsThreeNumbersALineAndPassesOverTheRest) {
  // The parser checks the form, not the range, so hour 24 gets through while "7 5" does not.
  // Reading stops at 0x1A. The literal is split there because the digits after it would otherwise
  // join the hex escape.
  const auto parsed = parsecalltimes(
      "10 30 2\r\nnonsense\n24 0 3\n7 5\n23 59 6\x1A"
      "1 1 1\n");
  ASSERT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed[0].hour, 10);
  EXPECT_EQ(parsed[0].minute, 30);
  EXPECT_EQ(parsed[0].weekday, 2);
  EXPECT_EQ(parsed[1].hour, 24);
  EXPECT_EQ(parsed[2].weekday, 6);
}

TEST(CallTimes, EachChartSkipsItsOwnOutOfRangeLines) {
  // Hours 10, 5 and 5 count for the hour chart. The weekday chart takes the first two records:
  // hours 25 and -1 drop out there as well.
  const auto t = times({{10, 0, 1}, {24, 0, 2}, {25, 0, 3}, {-1, 0, 3}, {5, 0, 7}, {5, 0, -1}});
  const Counts hours = callsperhour(t);
  EXPECT_EQ(hours.calls, 3);  // hour 24 is no hour of the day
  EXPECT_EQ(hours.perslot[10], 1);
  EXPECT_EQ(hours.perslot[5], 2);
  const Counts days = callsperweekday(t);
  EXPECT_EQ(days.calls, 2);  // hour 24 counts, the bad weekdays do not
  EXPECT_EQ(days.perslot[1], 1);
  EXPECT_EQ(days.perslot[2], 1);
}

TEST(CallTimes, HourRowsFallFromTheHighestCount) {
  Counts counts{std::vector<int>(24, 0), 14};
  counts.perslot[10] = 13;
  counts.perslot[11] = 1;
  const std::string blank(3, ' ');
  auto cell = [](const std::string& row, int hour) { return row.substr(3 * hour, 3); };
  struct Case {
    int row;
    bool hour10, hour11, hour0;
  };
  // Row 1 is the top. With 13 as the highest count, a count of 1 first shows in row 12, and row 13
  // is filled even for hours without calls.
  for (const Case c : {Case{1, true, false, false}, Case{11, true, false, false},
                       Case{12, true, true, false}, Case{13, true, true, true}}) {
    const std::string row = hourchartrow(counts, c.row);
    ASSERT_EQ(row.size(), 72u);
    EXPECT_EQ(cell(row, 10), c.hour10 ? "XX\\" : blank) << c.row;
    EXPECT_EQ(cell(row, 11), c.hour11 ? "XX\\" : blank) << c.row;
    EXPECT_EQ(cell(row, 0), c.hour0 ? "XX\\" : blank) << c.row;
  }
}

TEST(CallTimes, NoCallsDrawNoBars) {
  const Counts none = callsperhour({});
  // With no calls at all, the bottom row stays blank too.
  EXPECT_EQ(hourchartrow(none, 13), std::string(72, ' '));
  EXPECT_EQ(weekdaychartrow(callsperweekday({}), 13), std::string(77, ' '));
}

TEST(CallTimes, WeekdayBarsCastAShadowToTheRight) {
  Counts counts{{13, 0, 0, 0, 0, 0, 13}, 26};
  const std::string bar = "XXXXXXXXXX\\", shadow = "\\          ", blank(11, ' ');
  EXPECT_EQ(weekdaychartrow(counts, 1), bar + blank + blank + blank + blank + blank + bar);
  // The shadow starts one row below the top of its bar, in the next day's cell; the last day has
  // no cell beside it.
  EXPECT_EQ(weekdaychartrow(counts, 2), bar + shadow + blank + blank + blank + blank + bar);
}

TEST(CallTimes, WeeksStartWhenTheWeekdayFallsBack) {
  struct Case {
    std::vector<CallTime> lines;
    std::vector<int> weeks;
  };
  // Weekdays 1, 5, 0, 2 turn the week at the 0, giving two and two. An equal weekday stays in the
  // week, and an empty log still gives one week of 0.
  const Case cases[] = {
      {{}, {0}},
      {{{1, 0, 1}, {2, 0, 3}, {3, 0, 3}}, {3}},
      {{{1, 0, 1}, {2, 0, 5}, {3, 0, 0}, {4, 0, 2}}, {2, 2}},
      {{{1, 0, 4}, {30, 0, 0}, {2, 0, 5}}, {2}},  // a bad hour neither counts nor turns the week
  };
  for (const Case& c : cases) EXPECT_EQ(callsperweek(c.lines), c.weeks) << c.lines.size();
}

TEST(CallTimes, WeekLinesScaleTheBarToSixtyStars) {
  EXPECT_EQ(weekline(0, 8, 8), "    0 |     8 " + std::string(60, '*') + "\n");
  // 2 of 8 calls give 2 * 60 / 8 = 15 stars.
  EXPECT_EQ(weekline(3, 2, 8), "    3 |     2 " + std::string(15, '*') + "\n");
  // A highest count of 0 must draw no bar, not divide by it.
  EXPECT_EQ(weekline(1, 0, 0), "    1 |     0 \n");
}

}  // namespace
}  // namespace board
