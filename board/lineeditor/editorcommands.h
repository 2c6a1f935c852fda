// The line editor's commands: one table of letters and handlers.
#pragma once

#include "board/lineeditor/editorrange.h"

namespace board {
struct Context;
}  // namespace board

namespace board::mail {

// What typing does after a command.
enum class CommandOutcome { Continue, Save, Abort };

CommandOutcome runcommand(Context& ctx, const EditorCommand& command);

}  // namespace board::mail
