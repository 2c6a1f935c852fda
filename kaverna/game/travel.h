#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kaverna/game/objects.h"

namespace kaverna {

// One packed travel entry: destination * 1000000 + motion * 1000 + condition.
struct TravelEntry {
  int destination;  // 1..145 a location, 301..303 a special route, 501.. message - 500
  int motion;       // 1 = any motion
  int condition;
  bool operator==(const TravelEntry&) const = default;
};

constexpr int kMaxTravelEntries = 17;
constexpr int kFirstSpecialRoute = 301;
constexpr int kFirstMessageDestination = 501;

struct TravelFault {
  int location;
  std::string entry;
  int fatal_number;  // 33 too many entries, 37 bad condition, 38 bad destination
};

using TravelTable = std::array<std::vector<TravelEntry>, kLocations + 1>;

// Parses and checks every row (index = location, 0 unused).
std::variant<TravelTable, TravelFault> parse_travel_rows(std::span<const std::string_view> rows);

}  // namespace kaverna
