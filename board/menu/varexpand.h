// %name% references in menu texts: parameters, descriptions and the custom
// prompt are expanded before they are used.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "board/menu/builtinvariables.h"
#include "board/menu/menucommand.h"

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
std::string expandvariables(Context& ctx, std::string_view source, std::size_t capacity,
                            Expansion expansion = Expansion::Text);

// A value as one literal word of a command line: in double quotes (its own
// quotes dropped) when it holds a blank, a quote or a redirection character.
std::string commandlineword(std::string_view value);
// A value as one operand of a protocol's arguments: always in double quotes.
std::string operandword(std::string_view value);

}  // namespace board::menu
