// The DOS commands the interpreter knows itself: echo, type, copy, del, ren,
// md, rd, cd and dir. Every path is DOS text mapped through the drive map;
// files are opened with the suite's sharing modes.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qarcmd {

// Runs words (the command first) when it names a built-in; returns its exit
// code, or nothing for a name that is not one. echo prints echoline as it stands.
std::optional<int> runbuiltin(const std::vector<std::string>& words, std::string_view echoline,
                              std::FILE* out, std::FILE* err);

}  // namespace qarcmd
