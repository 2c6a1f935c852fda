// %name% references in menu texts: parameters, descriptions and the custom
// prompt are expanded before they are used.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "board/menu/builtinvariables.h"

namespace board {
struct Context;
}

namespace board::menu {

// The value of a name: the environment, then the built-in variables, then the
// variables let created. None when the name is found nowhere.
std::optional<std::string> readvariable(Context& ctx, std::string_view name,
                                        const CallMinutes& minutes);

// The source with every reference replaced; a reference to nothing stays as
// written. The result holds at most capacity - 1 characters.
std::string expandvariables(Context& ctx, std::string_view source, std::size_t capacity);

}  // namespace board::menu
