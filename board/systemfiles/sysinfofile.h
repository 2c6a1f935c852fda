// SYSINFO.TXT: the system counters as eleven label-and-value lines.
#pragma once

#include <string>
#include <string_view>

#include "board/systemfiles/boarddata.h"

namespace board {

std::string encodesysinfo(const SysInfo& info);
// Takes the values in order; a value that is missing leaves its field as it was.
void decodesysinfo(std::string_view bytes, SysInfo& info);
// How the file's text is damaged, for the sysop ("it is empty", "the value of
// callnumber is missing or not a number", ...); empty when it is sound.
std::string sysinfodamage(std::string_view bytes);

}  // namespace board
