// The text files the editor reads, writes and prints. On disk a line ends with
// CR LF and the last line has no line end; in memory a text is its lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scrnedit {

struct DecodedText {
  std::vector<std::string> lines;  // never empty
  bool longlinessplit = false;     // a line passed 255 characters and went on below
  bool linescut = false;           // lines past the 65535th were left out
};

// Bytes of a file to lines: 0x1A and CR are dropped, LF ends a line, a tab
// becomes spaces up to the next multiple of 8 columns. A line longer than 255
// characters goes on in the next line rather than losing its end.
DecodedText decodetext(std::string_view bytes);
// Lines to bytes: CR LF after every line but the last.
std::string encodetext(const std::vector<std::string>& lines);

enum class LoadStatus { Loaded, NotFound, Failed };

struct LoadedText {
  LoadStatus status = LoadStatus::Failed;
  DecodedText text;
};

// Reads a file named by DOS path text.
LoadedText loadtextfile(std::string_view dospath);
// Writes the text under a temporary name and moves it over the file in one
// step, so a failed write leaves the old file whole. False when any step fails.
bool savetextfile(std::string_view dospath, const std::vector<std::string>& lines);
// Appends the lines, each with CR LF, to the printer (a file or device path).
// False when there is no printer or the write fails.
bool printlines(std::string_view printerpath, const std::vector<std::string>& lines);

}  // namespace scrnedit
