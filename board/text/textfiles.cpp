/*
 * Reads files whole or in part and replaces them through a temporary file. Paths come in DOS form
 * and are converted to host paths just before each C library call.
 */
#include "board/text/textfiles.h"

#include <cstdio>
#include <random>
#include <string>

#include "line/format.h"
#include "platform/dospath.h"

namespace board {

platform::UniqueFile openforreading(std::string_view dospath) {
  return platform::UniqueFile(std::fopen(platform::hostpath(dospath).c_str(), "rbe"));
}

std::optional<std::int64_t> streamlength(std::FILE* stream) {
  // Measures by seeking to the end, then goes back to the start so that the caller can read at
  // once.
  if (std::fseek(stream, 0, SEEK_END) != 0) return std::nullopt;
  long length = std::ftell(stream);
  if (length < 0 || std::fseek(stream, 0, SEEK_SET) != 0) return std::nullopt;
  return length;
}

bool readexactly(std::FILE* stream, std::span<char> into) {
  return std::fread(into.data(), 1, into.size(), stream) == into.size();
}

std::vector<std::uint8_t> readfileprefix(std::string_view dospath, std::size_t limit) {
  std::vector<std::uint8_t> bytes(limit);
  platform::UniqueFile stream = openforreading(dospath);
  if (!stream) return {};
  // A file shorter than limit is no error; the result just shrinks to the bytes read.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream.get()));
  return bytes;
}

bool replacefile(std::string_view dospath, std::span<const std::uint8_t> bytes) {
  // Nodes that rewrite the same file at once each use their own temporary name.
  unsigned tag = std::random_device{}();
  // The suffix is added to the full path, which keeps the temporary file in the target's
  // directory, where a rename can replace the old file.
  std::string temppath = line::cformat("%s.%08x", {dospath, tag}, 400).text;
  std::string hosttemp = platform::hostpath(temppath);
  platform::UniqueFile stream(std::fopen(hosttemp.c_str(), "wbe"));
  if (!stream) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) == bytes.size();
  // close stands first so that it runs even after a short write; buffered data may fail only then.
  written = stream.close() && written;
  if (written && std::rename(hosttemp.c_str(), platform::hostpath(dospath).c_str()) == 0)
    return true;
  std::remove(hosttemp.c_str());
  return false;
}

}  // namespace board
