// The whole content of an open shared file rewritten in place (rewound,
// written, cut to the new length); platform::readwhole reads it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace board {

// False when a byte could not be written.
bool rewritewhole(std::FILE* stream, std::string_view content);

}  // namespace board

namespace line {
class TrackedFiles;
}

namespace board {

enum class Existing { Keep, Replace };

// Writes a new file under a temporary name and moves it in whole, so other
// nodes never read half of it; with Existing::Keep it fails when the file
// is there already.
bool writenewfile(line::TrackedFiles& files, std::string_view path, std::string_view content,
                  Existing existing);

}  // namespace board
