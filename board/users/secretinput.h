// Typing a secret: each character shows as "*", never as itself.
#pragma once

#include <cstddef>
#include <string>

#include "line/terminal.h"

namespace board {

// Up to max characters; Backspace takes the last one back, CR or LF ends the
// entry, and "\n" follows it.
std::string inputsecret(line::Terminal& term, std::size_t max);

}  // namespace board
