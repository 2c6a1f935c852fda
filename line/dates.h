// The two date strings the board prints and stores: the long one ("Sunday,
// January 5, 1:05pm") for records and message headers, the short one
// ("January 05  1:05pm") for logs and lists. Names come from text items, so a
// board can speak its own language.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace line {

// Looks up a numbered text item.
using ItemText = std::function<std::string_view(int)>;

inline constexpr int kSundayItem = 602;   // weekday names, Sunday first
inline constexpr int kJanuaryItem = 611;  // month names, January first

// Weekday, month, day, hour 1-12, minute, "am" or "pm".
std::string longdate(const platform::LocalTime& time, const ItemText& itemtext);
// Month, day, hour 1-12, minute, "am" or "pm".
std::string shortdate(const platform::LocalTime& time, const ItemText& itemtext);

}  // namespace line
