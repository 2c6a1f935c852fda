// The drop files boards write for a door: which kind a name is, the readers of
// the kinds, and the search made when the command line names none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kaverna/runtime/session.h"

namespace kaverna {

enum class DropKind { None, Dorinfo, Callinfo, Chain, DoorSys, Door32 };

// The kind a file name stands for, decided by the upper-cased name.
DropKind dropkindof(std::string_view path);

// Reads a drop file of the given kind; none when it cannot be opened or a
// required line is missing or out of range.
std::optional<DoorSession> readdropfile(std::string_view path, DropKind kind);

// Parses drop-file text (line ends LF or CR LF, ended by 0x1A or its end).
std::optional<DoorSession> parsedropfile(std::string_view text, DropKind kind);

struct FoundDropFile {
  std::string path;
  DoorSession session;
};

// Tries the known names in the current directory, then in the one above.
std::optional<FoundDropFile> searchdropfile();

}  // namespace kaverna
