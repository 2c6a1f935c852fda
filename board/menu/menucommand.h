// A command of the command table as menu entries and [do] lines refer to it:
// its name and the handler that runs it.
#pragma once

#include <functional>
#include <string_view>

namespace board {
struct Context;
}

namespace board::menu {

// What a command is called with. "command" is the [do] command word or the key
// the caller typed; absent parameters are empty texts, never missing.
struct CommandCall {
  std::string_view command;
  std::string_view first;
  std::string_view second;
  std::string_view third;
  int count = 0;          // parameters the menu line gave, 0 .. 2
  std::string_view name;  // the command table's name of the command that runs
};

using CommandHandler = void (*)(Context& ctx, const CommandCall& call);

// Whether words a caller types after a key may fill the parameters the menu
// line leaves open. Parameters that name a program, a command line, a modem
// command, a file path, a variable assignment or what credits buy at which
// price come from the menu line only.
enum class TypedWords { Fill, MenuLineOnly };

// How a variable's value lands in the parameters. A command line for the
// command interpreter takes each value as one literal word (quoted when it holds
// a blank, a quote or a redirection), so a value a caller gave is never split,
// never a redirection and never a second command.
// A protocol's arguments take each value as one quoted word, which the
// protocol run passes as a file, never as an option.
enum class Expansion { Text, CommandLine, Operands };

struct MenuCommand {
  std::string_view name;  // as menu files write it
  CommandHandler handler = nullptr;
  TypedWords typedwords = TypedWords::Fill;
  Expansion expansion = Expansion::Text;
};

// Finds a command by name without regard to case; nullptr when there is none.
using FindCommand = std::function<const MenuCommand*(std::string_view name)>;

}  // namespace board::menu
