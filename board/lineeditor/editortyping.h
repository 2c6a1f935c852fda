// Typing one text line in the line editor, key by key, with the word wrap
// that moves a word begun past the end of a line on to the next one.
#pragma once

#include <string>

#include "line/terminal.h"

namespace board::mail {

// Reads a line until Enter or until it overflows. carry holds what a wrap took
// over from the previous line (already echoed) and, on return, what starts the
// next one.
std::string typeline(line::Terminal& term, std::string& carry);

}  // namespace board::mail
