// BORDERS.TXT and SUBADS.TXT: fixed counts of CR LF lines, then CR LF and 0x1A.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "board/systemfiles/boarddata.h"

namespace board {

std::string encodeborders(const std::array<Border, kBorderSlots>& borders);
void decodeborders(std::string_view bytes, std::array<Border, kBorderSlots>& borders);

std::string encodesubads(const std::array<std::string, kSubAdLines>& ads);
void decodesubads(std::string_view bytes, std::array<std::string, kSubAdLines>& ads);

}  // namespace board
