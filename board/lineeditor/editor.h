// The one entry for every text a caller writes: editmessage runs the line
// editor (or the full-screen editor for callers who chose it) and savemessage
// writes the header of the edit's purpose and then the text.
#pragma once

#include <cstdint>
#include <string_view>

#include "board/lineeditor/editorfiles.h"
#include "board/lineeditor/editortext.h"

namespace board {
struct Context;
}  // namespace board

namespace board::mail {

// Edits a text for path and saves it there; an empty path only measures it and
// keeps it for a later savemessage. Returns the bytes saved (header and text,
// every line end one byte) or 0 when the caller aborted. checkamount is the
// check a MailWithCheck header announces.
std::int64_t editmessage(Context& ctx, std::string_view path, HeaderType type,
                         std::int32_t checkamount = 0);

// Writes the header of the edit's type and the text to path (nothing but the
// count for an empty path) and frees the text after a named save. Returns the
// byte count, 0 when the file could not be written.
std::int64_t savemessage(Context& ctx, std::string_view path,
                         Placement placement = Placement::Replace);

// Loads a text file for the next edit. Returns 1 when it is too long (nothing
// is loaded), else 0.
int loadtextfile(Context& ctx, std::string_view path);

// Edits an existing text file (or a new one): it is loaded and shown with line
// numbers first. Returns what editmessage returns, 0 when it was too long.
std::int64_t editfilemode(Context& ctx, std::string_view path);

}  // namespace board::mail
