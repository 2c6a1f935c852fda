// Whole-file reads and writes for the text resources, on DOS paths.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/uniquefile.h"

namespace board {

// Opens an existing file for reading; null when it cannot be opened.
platform::UniqueFile openforreading(std::string_view dospath);

// Length of an open file, or nothing when it cannot be told.
std::optional<std::int64_t> streamlength(std::FILE* stream);

// Fills into from the stream's position; false when fewer bytes came.
bool readexactly(std::FILE* stream, std::span<char> into);

// At most limit bytes from the start of a file; empty when it cannot be read.
std::vector<std::uint8_t> readfileprefix(std::string_view dospath, std::size_t limit);

// Writes a whole file under a temporary name and renames it over the old one,
// so that a reader on another node sees the old file or the new, never a part.
bool replacefile(std::string_view dospath, std::span<const std::uint8_t> bytes);

}  // namespace board
