// The name prompt's input line: typed as any line, except that the password
// of a network log-in line ("QarNet1,<account>,<password>") shows as stars.
#pragma once

#include <cstddef>
#include <string>

#include "line/terminal.h"

namespace board {

inline constexpr const char* kNetworkLoginPrefix = "QarNet1,";

// Up to max characters; Backspace takes the last one back, CR ends the
// entry, and "\n" follows it.
std::string inputnameline(line::Terminal& term, std::size_t max);

}  // namespace board
