/*
 * Carries out a parsed command by finding its letter in a fixed table and calling the handler
 * beside it. The handler's outcome goes back unchanged to the typing loop, which goes on, saves or
 * aborts by it. The number prompt shared by the handlers is here too.
 */
#include "board/lineeditor/editorcommands.h"

#include <array>

#include "board/lineeditor/editorhandlers.h"
#include "board/system/context.h"

namespace board::mail {
namespace {

constexpr int kUnknownCommandItem = 336;

struct CommandEntry {
  char letter;
  CommandOutcome (*handler)(Context& ctx, const EditorCommand& command);
};

// Letters are compared exactly, so a command must arrive in lower case to be found. A new command
// needs an entry here and a handler with the same signature.
constexpr std::array kCommands{
    CommandEntry{'?', edithelp},       CommandEntry{'h', edithelp},   CommandEntry{'a', editabort},
    CommandEntry{'c', editclear},      CommandEntry{'d', editdelete}, CommandEntry{'e', editchange},
    CommandEntry{'i', editinsert},     CommandEntry{'l', editlist},   CommandEntry{'p', editprint},
    CommandEntry{'r', editremovelast}, CommandEntry{'s', editsave},
};

}  // namespace

CommandOutcome runcommand(Context& ctx, const EditorCommand& command) {
  for (const CommandEntry& entry : kCommands)
    if (entry.letter == command.letter) return entry.handler(ctx, command);
  ctx.term.printtext(kUnknownCommandItem);
  return CommandOutcome::Continue;
}

int asklinenumber(Context& ctx, int item) {
  constexpr std::size_t kNumberLength = 5;
  ctx.term.printtext(item);
  // Five characters hold at most 99999, which fits an int.
  return parselinenumber(ctx.term.inputline(kNumberLength));
}

}  // namespace board::mail
