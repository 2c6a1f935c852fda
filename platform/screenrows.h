// Which rows of the 80x25 screen a smaller terminal shows.
#pragma once

#include <vector>

namespace platform {

inline constexpr int kSizeNoteLine = -1;  // the line that says the terminal is too small

// One entry per terminal line: a screen row, or kSizeNoteLine.
std::vector<int> visiblerows(int lines, int cols);

}  // namespace platform
