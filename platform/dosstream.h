// Small operations on an open stream that DOS offered through its handle calls.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// Cuts (or extends) the file behind an open stream to size bytes, after flushing it.
bool truncatestream(std::FILE* stream, std::int64_t size);
// Length of the file behind an open stream.
std::int64_t streamlength(std::FILE* stream);
// Every byte from the stream's start; what could be read when a read fails.
// The stream's end-of-file and error marks are cleared for what follows.
std::string readwhole(std::FILE* stream);

}  // namespace platform
