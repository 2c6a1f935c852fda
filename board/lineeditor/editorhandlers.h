// The handlers behind the editor's command letters. Each prints its own error
// item and leaves the text unchanged when its range does not fit.
#pragma once

#include "board/lineeditor/editorcommands.h"

namespace board {
struct Context;
}  // namespace board

namespace board::mail {

// editorcmdview.cpp
CommandOutcome edithelp(Context& ctx, const EditorCommand& command);
CommandOutcome editlist(Context& ctx, const EditorCommand& command);
CommandOutcome editprint(Context& ctx, const EditorCommand& command);

// editorcmdlines.cpp
CommandOutcome editdelete(Context& ctx, const EditorCommand& command);
CommandOutcome editchange(Context& ctx, const EditorCommand& command);
CommandOutcome editinsert(Context& ctx, const EditorCommand& command);
CommandOutcome editremovelast(Context& ctx, const EditorCommand& command);

// editorcmdwhole.cpp
CommandOutcome editabort(Context& ctx, const EditorCommand& command);
CommandOutcome editclear(Context& ctx, const EditorCommand& command);
CommandOutcome editsave(Context& ctx, const EditorCommand& command);

// A line number the caller answers after the prompt of item; 0 for none.
int asklinenumber(Context& ctx, int item);

}  // namespace board::mail
