// Text files as lines for the editors: the loader and the saver that the line
// editor and the other file editors of the board share. On disk every line
// ends in CR LF; in memory lines carry no line end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "line/trackedfiles.h"

namespace board::mail {

enum class LoadStatus { Loaded, TooLong, NotFound };

struct LoadedLines {
  LoadStatus status = LoadStatus::NotFound;
  std::vector<std::string> lines;  // empty unless Loaded
};

// Reads a text file (CR LF or LF line ends, 0x1A ends it) as lines of at most
// linelength characters; a longer line goes on in the next one. The file is too
// long as soon as line number toolongat would be read.
LoadedLines loadtextlines(line::TrackedFiles& files, std::string_view path, std::size_t linelength,
                          int toolongat);

// How a saved file takes its place.
enum class Placement {
  Replace,  // a file rewritten whole: replaces the old one in one step
  NewOnly,  // a new file others may read: fails when one is already there
};

// Writes header (memory form) and then each line with a line end: to a
// temporary file beside path, moved in whole. An empty path writes nothing
// and only counts. Returns the bytes as memory counts them (every line end one
// byte), or 0 when the file could not be written.
std::int64_t savetextlines(line::TrackedFiles& files, std::string_view path,
                           std::string_view header, const std::vector<std::string>& lines,
                           Placement placement);

}  // namespace board::mail
