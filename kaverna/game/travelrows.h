// The travel table as text: one row of comma-terminated packed entries per
// location 1 to 145 (index 0 unused). The engine parses and checks it at start.
#pragma once

#include <array>
#include <string_view>

namespace kaverna {

extern const std::array<std::string_view, 146> kTravelRows;

}  // namespace kaverna
