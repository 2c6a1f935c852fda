// The full-screen editor: the caller writes a text on an ANSI screen with a
// ruler, word wrap and cursor keys, and it is saved the way the line editor
// saves (the same header types, the same text between edit and save).
#pragma once

#include <cstdint>
#include <string_view>

#include "board/lineeditor/editortext.h"

namespace board {
struct Context;
}

namespace board::editor {

// Text lines the window shows for a caller with this many screen rows (0: unset).
int windowheight(int screenrows);

// Edits the text for path (a loaded text waiting in the context is taken up);
// returns the bytes saved, 0 when the caller aborted or the save failed.
std::int64_t fullscreenedit(Context& ctx, std::string_view path, mail::HeaderType type);
// Reads a file for the next edit: 1 when it needs more lines than the editor has.
int fullscreenload(Context& ctx, std::string_view path);

// Fills the editor seams of the line editor, so callers with the flag get this editor.
void wirefullscreeneditor(Context& ctx);

}  // namespace board::editor
