// What the editors read of the caller's record. The context's record does not
// carry the title or the surname yet; this one file is where they are taken
// from once it does.
#pragma once

#include "board/lineeditor/editorheader.h"

namespace board {
struct Context;
}  // namespace board

namespace board::mail {

CallerNames callernames(const Context& ctx);

// Set when the caller chose the full-screen editor.
bool fullscreenflag(const Context& ctx);

}  // namespace board::mail
