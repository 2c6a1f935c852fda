#include "scrnedit/textfile.h"

#include <array>
#include <cstdio>
#include <memory>

#include "platform/dosfile.h"
#include "scrnedit/editor.h"

namespace scrnedit {
namespace {

constexpr std::size_t kReadBlock = 2048;

struct StreamCloser {
  void operator()(std::FILE* stream) const {
    if (stream != nullptr) std::fclose(stream);
  }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

bool writeall(std::FILE* stream, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

bool closestream(Stream stream) {
  return std::fclose(stream.release()) == 0;
}

}  // namespace

DecodedText decodetext(std::string_view bytes) {
  DecodedText out;
  out.lines.emplace_back();
  auto put = [&out](char ch) {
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
  Stream stream(opened.stream);
  std::string bytes;
  std::array<char, kReadBlock> block;
  for (;;) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), stream.get());
    bytes.append(block.data(), got);
    if (got < block.size()) break;
  }
  if (std::ferror(stream.get())) return loaded;
  loaded.text = decodetext(bytes);
  loaded.status = LoadStatus::Loaded;
  return loaded;
}

bool savetextfile(std::string_view dospath, const std::vector<std::string>& lines) {
  // A file that may not be written stays as it is, as a read-only file did on DOS.
  if (platform::fileexists(dospath)) {
    Stream probe(platform::sharedopen(dospath, "ab", platform::ShareMode::DenyWrite).stream);
    if (!probe) return false;
  }
  const std::string temporary = std::string(dospath) + ".$$$";
  Stream stream(platform::sharedopen(temporary, "wb", platform::ShareMode::DenyAll).stream);
  if (!stream) return false;
  const bool written = writeall(stream.get(), encodetext(lines));
  if (!closestream(std::move(stream)) || !written || !platform::renamereplace(temporary, dospath)) {
    platform::removefile(temporary);
    return false;
  }
  return true;
}

bool printlines(std::string_view printerpath, const std::vector<std::string>& lines) {
  if (printerpath.empty()) return false;
  Stream stream(platform::sharedopen(printerpath, "ab", platform::ShareMode::DenyNone).stream);
  if (!stream) return false;
  bool written = true;
  for (const std::string& line : lines) written = written && writeall(stream.get(), line + "\r\n");
  return closestream(std::move(stream)) && written;
}

}  // namespace scrnedit
