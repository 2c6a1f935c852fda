// The listing of a transfer directory: "files.txt", one line per file (the
// name, its size in K and a description), written by the board; a "files.bbs"
// made by other tools is read the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace board {

struct Context;

// The line addlisting writes: name in upper case in 13 columns, the size in K
// of 1000 bytes ("   <1k " below 1000), a blank and the description.
std::string listingline(std::string_view name, std::int64_t size, std::string_view description);

// Appends the file's line to the directory's files.txt and pays the caller's
// upload credits. 0 when a line was written, 1 when not.
int addlisting(Context& ctx, std::string_view path, std::int64_t size, std::string_view directory);

// Every line of a listing file, read whole whatever its length, without its
// line end (CR LF or LF); a 0x1A byte ends the text. None when it cannot be opened.
std::optional<std::vector<std::string>> readlisting(Context& ctx, std::string_view dospath);

// The first word of a listing line: its name, after leading blanks.
std::string_view listedname(std::string_view line);

}  // namespace board
