// SYSINFO.TXT: the system counters as eleven label-and-value lines.
#pragma once

#include <string>
#include <string_view>

#include "board/messages/boarddata.h"

namespace board {

std::string encodesysinfo(const SysInfo& info);
// Takes the values in order; a value that is missing leaves its field as it was.
void decodesysinfo(std::string_view bytes, SysInfo& info);

}  // namespace board
