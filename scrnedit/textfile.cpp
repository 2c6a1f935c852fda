/*
 * Moves text between DOS-style files and the editor's vector of lines. Loading reads all the bytes
 * and then decodes them into lines within the editor's limits; saving joins the lines with CR LF
 * and replaces the file through a temporary one. Printing appends lines to the printer path.
 */
#include "scrnedit/textfile.h"

#include <array>
#include <cstdio>

#include "platform/dosfile.h"
#include "scrnedit/editor.h"

namespace scrnedit {
namespace {

constexpr std::size_t kReadBlock = 2048;

bool writeall(std::FILE* stream, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

}  // namespace

DecodedText decodetext(std::string_view bytes) {
  DecodedText out;
  // Starting with one line means empty input still gives a line, and a final newline gives an
  // empty last line. encodetext() adds no line end after the last line, so that newline comes back
  // on saving.
  out.lines.emplace_back();
  auto put = [&out](char ch) {
    // The test precedes the append, so 255 characters stay whole and the 256th starts a new line.
    if (out.lines.back().size() >= kMaxLineLength) {
      out.lines.emplace_back();
      out.longlinessplit = true;
    }
    out.lines.back() += ch;
  };
  for (char ch : bytes) {
    switch (ch) {
      case '\x1A':
      case '\r':
        break;
      case '\n':
        out.lines.emplace_back();
        break;
      case '\t':
        // At least one space is added: from length 3 five spaces reach 8, and from 8 the next stop
        // is 16.
        do put(' ');
        while (out.lines.back().size() % kTabWidth != 0);
        break;
      default:
        put(ch);
    }
  }
  if (out.lines.size() > kMaxLines) {
    out.lines.resize(kMaxLines);
    out.linescut = true;
  }
  return out;
}

std::string encodetext(const std::vector<std::string>& lines) {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) bytes += "\r\n";
    bytes += lines[i];
  }
  return bytes;
}

LoadedText loadtextfile(std::string_view dospath) {
  LoadedText loaded;
  platform::OpenResult opened = platform::sharedopen(dospath, "rb", platform::ShareMode::DenyWrite);
  if (opened.stream == nullptr) {
    loaded.status =
        opened.error == platform::OpenError::NotFound ? LoadStatus::NotFound : LoadStatus::Failed;
    return loaded;
  }
  std::string bytes;
  std::array<char, kReadBlock> block;
  for (;;) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), opened.stream);
    bytes.append(block.data(), got);
    // A short read means end of file or an error; ferror() below tells which.
    if (got < block.size()) break;
  }
  if (std::ferror(opened.stream)) return loaded;
  loaded.text = decodetext(bytes);
  loaded.status = LoadStatus::Loaded;
  return loaded;
}

bool savetextfile(std::string_view dospath, const std::vector<std::string>& lines) {
  // A file that may not be written stays as it is, as a read-only file did on DOS.
  if (platform::fileexists(dospath)) {
    // Append mode tests for write access without truncating the contents.
    const platform::OpenResult probe =
        platform::sharedopen(dospath, "ab", platform::ShareMode::DenyWrite);
    if (!probe.stream) return false;
  }
  // The old file stays untouched until the finished temporary is renamed over it.
  const std::string temporary = std::string(dospath) + ".$$$";
  platform::OpenResult opened = platform::sharedopen(temporary, "wb", platform::ShareMode::DenyAll);
  if (!opened.stream) return false;
  const bool written = writeall(opened.stream, encodetext(lines));
  // close() comes first because buffered data may fail only then, and it must run before the
  // rename or the removal.
  if (!opened.stream.close() || !written || !platform::renamereplace(temporary, dospath)) {
    platform::removefile(temporary);
    return false;
  }
  return true;
}

bool printlines(std::string_view printerpath, const std::vector<std::string>& lines) {
  if (printerpath.empty()) return false;
  platform::OpenResult opened =
      platform::sharedopen(printerpath, "ab", platform::ShareMode::DenyNone);
  if (!opened.stream) return false;
  bool written = true;
  // After the first failed write the remaining lines are skipped, yet the stream is still closed
  // below.
  for (const std::string& line : lines) written = written && writeall(opened.stream, line + "\r\n");
  return opened.stream.close() && written;
}

}  // namespace scrnedit
