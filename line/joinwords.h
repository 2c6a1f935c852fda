// Texts several commands build from their parameters.
#pragma once

#include <string>
#include <string_view>

namespace line {

// The parameters joined by single spaces, as far as they are given from the
// first on: "%s %s %s", "%s %s" or "%s".
inline std::string joinleading(std::string_view first, std::string_view second,
                               std::string_view third) {
  std::string joined;
  for (std::string_view part : {first, second, third}) {
    if (part.empty()) break;
    if (!joined.empty()) joined += ' ';
    joined += part;
  }
  return joined;
}

}  // namespace line
