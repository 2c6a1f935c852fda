// A protocol's arguments as the menu line gives them: words that begin with
// "-" are the menu's options; every other word, and every value a variable
// gave (one quoted word), is a file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace board {

struct ProtocolArgs {
  std::vector<std::string> options;
  std::vector<std::string> files;
};

// Cuts the texts at blanks; a double-quoted part is one word and always a file.
ProtocolArgs protocolargs(std::string_view second, std::string_view third);

// The protocol's program name as a bare host name: "sz.exe" is "sz". Empty when
// the menu's word is no plain program name (a path, a quoted value, an option).
std::string protocolname(std::string_view word);

}  // namespace board
