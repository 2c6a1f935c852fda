// Reading an editor command line: which command it is, and the line range
// written after the command letter ("/l", "/l 3", "/l 3-", "/l 3-9").
#pragma once

#include <optional>
#include <string_view>

namespace board::mail {

// How the first and the last line of a range may be separated.
enum class RangeSeparator {
  Any,       // any one character; "-" or "," alone after n runs to the last line
  DashOnly,  // only "-"; anything else leaves n alone
};

struct LineRange {
  int first = 1;
  int last = 0;
  bool given = false;  // false: no number, the whole text
};

struct EditorCommand {
  char letter = 0;             // lower case
  std::string_view arguments;  // the line from its third character
};

// The command a typed line holds, or none when the line is text.
std::optional<EditorCommand> parsecommand(std::string_view line);

// The range written in arguments; lastline is the last line of the text.
LineRange parserange(std::string_view arguments, int lastline, RangeSeparator separator);

// A line number as the caller answers a question for one; 0 when there is none.
int parselinenumber(std::string_view answer);

}  // namespace board::mail
