/*
 * Turns text files into lines and back. Loading splits the stream at line ends and at the length
 * limit, and gives up once the line limit is reached. Saving counts the bytes first, writes
 * everything to a temporary file and renames that to the wanted path, so a failed write leaves an
 * old file there as it was.
 */
#include "board/lineeditor/editorfiles.h"

#include <cstdio>

#include "platform/dosfile.h"

namespace board::mail {
namespace {

constexpr int kEndOfText = 0x1A;

// One line without its end; false at the end of the text.
bool readline(std::FILE* stream, std::size_t linelength, std::string& line) {
  line.clear();
  for (;;) {
    const int c = std::fgetc(stream);
    // Characters read before the end of the file still count as a line, while a text that ends in
    // a line end yields no extra empty one.
    if (c == EOF || c == kEndOfText) return !line.empty();
    if (c == '\n') return true;
    if (c == '\r') {
      const int next = std::fgetc(stream);
      if (next == '\n') return true;
      // A CR without LF is no line end: the character after it goes back and the CR is kept in the
      // line.
      if (next != EOF) std::ungetc(next, stream);
    }
    line += static_cast<char>(c);
    if (line.size() < linelength) continue;
    // A full line: its end, when it comes next, belongs to it.
    const int next = std::fgetc(stream);
    // With a length of 3, abc CR LF d gives abc and then d. If the line end were left in the
    // stream, the next call would return an empty line between them.
    if (next == '\r') {
      const int after = std::fgetc(stream);
      if (after == '\n') return true;
      if (after != EOF) std::ungetc(after, stream);
    }
    if (next != '\n' && next != EOF) std::ungetc(next, stream);
    return true;
  }
}

void writedisktext(std::FILE* stream, std::string_view text) {
  for (char c : text) {
    if (c == '\n') std::fputc('\r', stream);
    std::fputc(c, stream);
  }
}

bool writefile(line::TrackedFiles& files, std::string_view path, std::string_view header,
               const std::vector<std::string>& lines) {
  // Binary mode keeps the CR LF pairs as written, and x refuses a temporary file that already
  // exists.
  line::TrackedStream stream = files.trackedopen(path, "wbx");
  if (stream == nullptr) return false;
  writedisktext(stream, header);
  for (const std::string& line : lines) {
    writedisktext(stream, line);
    std::fputs("\r\n", stream);
  }
  const bool written = std::fflush(stream) == 0 && std::ferror(stream) == 0;
  // close() stands first so that it runs even when the write has failed; its own result counts as
  // well.
  return stream.close() && written;
}

}  // namespace

LoadedLines loadtextlines(line::TrackedFiles& files, std::string_view path, std::size_t linelength,
                          int toolongat) {
  LoadedLines loaded;
  line::TrackedStream stream = files.trackedopen(path, "rb");
  if (stream == nullptr) return loaded;
  loaded.status = LoadStatus::Loaded;
  std::string line;
  while (readline(stream, linelength, line)) {
    // With toolongat 10 nine lines load: when the tenth has been read the size is 9, and 9 + 1
    // reaches the limit. The lines so far are then dropped, so no part of the text is returned.
    if (static_cast<int>(loaded.lines.size()) + 1 >= toolongat) {
      loaded.status = LoadStatus::TooLong;
      loaded.lines.clear();
      break;
    }
    loaded.lines.push_back(line);
  }
  return loaded;
}

std::int64_t savetextlines(line::TrackedFiles& files, std::string_view path,
                           std::string_view header, const std::vector<std::string>& lines,
                           Placement placement) {
  std::int64_t bytes = static_cast<std::int64_t>(header.size());
  // Each line counts one byte for its end although two go to disk: a header of 20 bytes with the
  // lines ab and an empty one gives 20 + 3 + 1 = 24.
  for (const std::string& line : lines) bytes += static_cast<std::int64_t>(line.size()) + 1;
  if (path.empty()) return bytes;

  const std::string temporary = platform::temporaryname(path);
  bool placed = writefile(files, temporary, header, lines);
  if (placed) {
    // NewOnly leaves the test for an existing file to the rename itself, so there is no gap
    // between looking and placing.
    placed = placement == Placement::Replace ? platform::renamereplace(temporary, path)
                                             : platform::renamenoreplace(temporary, path);
  }
  if (!placed) {
    platform::removefile(temporary);
    return 0;
  }
  return bytes;
}

}  // namespace board::mail
