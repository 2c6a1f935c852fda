/*
 * Builds the two date strings by turning the clock's hour into 1 to 12 with am or pm, fetching the
 * names through itemtext and filling a cformat pattern.
 */
#include "line/dates.h"

#include "line/format.h"

namespace line {
namespace {

constexpr std::size_t kDateLimit = 100;

struct TwelveHour {
  int hour;          // 1..12
  const char* half;  // "am" or "pm"
};

// Midnight is 12 am and noon 12 pm.
TwelveHour twelvehour(int hour) {
  // Hours outside 0 to 23 are wrapped too: -1 becomes 23, so 11 pm.
  const int h = (hour % 24 + 24) % 24;
  return {h % 12 == 0 ? 12 : h % 12, h < 12 ? "am" : "pm"};
}

// The index-th of count consecutive items; a time out of range names nothing.
std::string_view itemname(const ItemText& itemtext, int first, int index, int count) {
  // itemtext is not asked in this case, and the name prints as nothing.
  if (index < 0 || index >= count) return {};
  return itemtext(first + index);
}

std::string_view weekdayname(const platform::LocalTime& time, const ItemText& itemtext) {
  return itemname(itemtext, kSundayItem, time.weekday, 7);
}

std::string_view monthname(const platform::LocalTime& time, const ItemText& itemtext) {
  // Months count from 1 but the index from 0: month 3 gives index 2 and item 613.
  return itemname(itemtext, kJanuaryItem, time.month - 1, 12);
}

}  // namespace

std::string longdate(const platform::LocalTime& time, const ItemText& itemtext) {
  const TwelveHour clock = twelvehour(time.hour);
  // The precision pads the minute with a zero: 5 prints as 05.
  return cformat("%s, %s %d, %d:%.2d%s",
                 {weekdayname(time, itemtext), monthname(time, itemtext), time.day, clock.hour,
                  time.minute, clock.half},
                 kDateLimit)
      .text;
}

std::string shortdate(const platform::LocalTime& time, const ItemText& itemtext) {
  const TwelveHour clock = twelvehour(time.hour);
  return cformat("%s %02d %2d:%02d%s",
                 {monthname(time, itemtext), time.day, clock.hour, time.minute, clock.half},
                 kDateLimit)
      .text;
}

}  // namespace line
