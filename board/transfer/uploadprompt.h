// The upload dialogue: the new file's name, checked against the area, and its
// one-line description.
#pragma once

#include <optional>
#include <string>

namespace board {

struct Context;

// Asks for the name and description; the upload's path (also left in
// xferfilename), or none when the caller stopped or the name was refused.
std::optional<std::string> askuploadname(Context& ctx);

// Fills uploaddescription; an empty answer gives the plain description.
void askdescription(Context& ctx);

}  // namespace board
