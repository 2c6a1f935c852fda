// The command table: every command name a menu file may use, in the board's
// order, with the handler that runs it.
#pragma once

#include <span>
#include <string_view>

#include "board/menu/menucommand.h"

namespace board::menu {

std::span<const MenuCommand> commandtable();

// Without regard to case, first match in table order; nullptr when unknown.
const MenuCommand* findcommand(std::string_view name);

// goto, gotoh, gotomsg and gotoprev end a [do] block.
bool isgototype(const MenuCommand& command);

}  // namespace board::menu
