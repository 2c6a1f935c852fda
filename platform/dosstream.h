// Small operations on an open stream that DOS offered through its handle calls.
#pragma once

#include <cstdint>
#include <cstdio>

namespace platform {

// Cuts (or extends) the file behind an open stream to size bytes, after flushing it.
bool truncatestream(std::FILE* stream, std::int64_t size);
// Length of the file behind an open stream.
std::int64_t streamlength(std::FILE* stream);

}  // namespace platform
