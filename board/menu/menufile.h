// Reading a menu file from the board's disk.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace board::menu {

// The whole file at a DOS path, or none when it cannot be opened. The bytes are
// returned as stored; text mode is applied by the menu file reader.
using ReadFile = std::function<std::optional<std::string>(std::string_view dospath)>;

std::optional<std::string> readmenufile(std::string_view dospath);

}  // namespace board::menu
