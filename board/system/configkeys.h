// The labels of BBS.INI and the field each one sets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "board/system/config.h"

namespace board {

enum class TextKind {
  Replace,     // the line's value replaces the setting
  Accumulate,  // the value and a blank are appended to a list
  Path,        // replaces; a value too long for the field is reported, never cut
};

struct TextSetting {
  std::string* field;
  TextKind kind;
};

// Values outside min..max are reported and ignored: the type's own range, or
// a narrower one where a value would break the board.
struct NumberSetting {
  std::variant<std::int16_t*, std::int32_t*> field;
  std::int64_t min;
  std::int64_t max;
  bool* setflag;  // raised when the file gives a value; may be null
};

using Setting = std::variant<NumberSetting, TextSetting>;

// The setting a label names (without regard to case), or nothing.
std::optional<Setting> findsetting(Config& config, std::string_view label);

}  // namespace board
