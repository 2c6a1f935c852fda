// The menu cycle: one turn of the loop a call spends its life in. Warn about
// the time left, show the prompt, read a key or a command line, and run the
// entry it chooses.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "board/menu/menuentry.h"
#include "board/menu/menustate.h"

namespace board {
struct Context;
}

namespace board::menu {

void menucycle(Context& ctx);

// Items 150 to 152 by the minutes left; below 0 the call ends.
void timewarning(Context& ctx);

void showprompt(Context& ctx);

// Finds the entry the input names and runs it.
void chooseentry(Context& ctx, std::string_view input, KeyMode mode);

// At most four words split at white space; the fourth keeps the rest.
std::array<std::string, 4> splitfourwords(std::string_view input);

// The access rules for minimum levels and the two rule levels.
bool mayuse(Context& ctx, const MenuEntry& entry);

}  // namespace board::menu
