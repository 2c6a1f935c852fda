// The help command: a topic's help screen from the text directory, in colour
// for ANSI callers, followed by the notes the program adds for the topic.
#pragma once

#include <functional>
#include <string_view>

#include "line/terminal.h"

namespace line {

struct HelpContext {
  std::string_view textdir;      // BBS.INI textdir
  std::string_view currentmenu;  // name of the menu shown now, e.g. "main.mnu"
  // Prints the extra notes for a topic (the board knows which apply).
  std::function<void(std::string_view topic)> notes;
};

// The topic an argument names: the part before its first ".", "/" or "\\";
// an argument with none of these (such as "?") names the current menu.
std::string_view helptopic(std::string_view argument, std::string_view currentmenu);

ViewResult help(Terminal& term, std::string_view argument, const HelpContext& context);

}  // namespace line
