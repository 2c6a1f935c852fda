// Plain-text transfers: an upload the caller types (or sends as text from
// the terminal program) and a download shown through the file viewer.
#pragma once

#include <string_view>

namespace board {

struct Context;

void asciiul(Context& ctx, std::string_view path);
void asciidl(Context& ctx, std::string_view path);

}  // namespace board
