// Where an arriving upload lands. It is received under another name first and
// moved to its own name only once whole, so a failed upload never costs the
// file it was to replace, and of two nodes uploading one name neither
// overwrites the other.
#pragma once

#include <string>
#include <string_view>

namespace board {

struct Context;

enum class Placement { Placed, NameTaken, Failed };

// Moves the received file to target. A name the caller chose at the upload
// prompt replaces nothing unless a sysop agreed; a name the menu line gave
// is the sysop's and may be replaced. A file not placed is deleted.
Placement placeupload(Context& ctx, std::string_view received, std::string_view target);

// An empty directory of this node's own for protocols to receive into.
std::string stagingdirectory();

}  // namespace board
