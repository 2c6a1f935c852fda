// pkzip and pkunzip as the host's zip and unzip: the DOS programs' options
// turned into Info-ZIP's, DOS paths mapped, wildcards expanded here. pkzip
// stores names without their directories unless told otherwise, and so does
// pkunzip when it extracts; both behaviours are kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qarcmd {

// The host argument vector for a pkzip or pkunzip command (words[0] names
// it, with or without .EXE); nothing for any other program.
std::optional<std::vector<std::string>> archiverargs(const std::vector<std::string>& words);

}  // namespace qarcmd
