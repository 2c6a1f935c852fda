/*
 * Turns the travel rows from text into one entry list per location. Each entry is cut off at its
 * comma, read as a number, split into three fields by decimal place and checked before it joins
 * its location's list. The first entry that fails ends the whole parse, so the caller gets either
 * a complete table or one fault with the location, the text and a fatal number.
 */
#include "kaverna/game/travel.h"

#include <charconv>

namespace kaverna {

namespace {

bool condition_is_valid(int condition) {
  return condition < 600 || (condition >= 700 && condition < 800);
}

bool destination_is_valid(int destination) {
  if (destination >= 1 && destination <= kLocations) return true;
  if (destination >= kFirstSpecialRoute && destination <= 303) return true;
  return destination >= kFirstMessageDestination && destination - 500 <= kMessages;
}

}  // namespace

std::variant<TravelTable, TravelFault> parse_travel_rows(std::span<const std::string_view> rows) {
  TravelTable table;
  for (int location = 1; location <= kLocations; ++location) {
    std::string_view row = location < static_cast<int>(rows.size()) ? rows[location] : "";
    while (!row.empty()) {
      std::size_t comma = row.find(',');
      std::string_view text = row.substr(0, comma);
      // A closing comma leaves the row empty, which ends the loop without a blank entry.
      row = comma == std::string_view::npos ? std::string_view{} : row.substr(comma + 1);
      long packed = -1;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), packed);
      if (error != std::errc{} || end != text.data() + text.size() || packed < 0 ||
          packed > 999999999)
        return TravelFault{location, std::string(text), 38};
      // For example, 12047350 splits into destination 12, motion 47 and condition 350.
      TravelEntry entry{static_cast<int>(packed / 1000000), static_cast<int>(packed / 1000 % 1000),
                        static_cast<int>(packed % 1000)};
      if (!condition_is_valid(entry.condition)) return TravelFault{location, std::string(text), 37};
      if (!destination_is_valid(entry.destination) || entry.motion < 1 || entry.motion > 77)
        return TravelFault{location, std::string(text), 38};
      // The narrow passage leads to its twin, 199 - here.
      bool passage = entry.destination == 301 || entry.destination == 302;
      if (passage && (199 - location < 1 || 199 - location > kLocations))
        return TravelFault{location, std::string(text), 38};
      // Tested before the push, so entry 17 still fits and entry 18 is the fault.
      if (table[location].size() == kMaxTravelEntries)
        return TravelFault{location, std::string(text), 33};
      table[location].push_back(entry);
    }
  }
  return table;
}

}  // namespace kaverna
