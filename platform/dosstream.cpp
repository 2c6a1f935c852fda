/*
 * Works on the file behind a stdio stream through its descriptor, so buffered output is flushed
 * before the size is changed or read.
 */
#include "platform/dosstream.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool truncatestream(std::FILE* stream, std::int64_t size) {
  if (stream == nullptr || std::fflush(stream) != 0) return false;
  return ::ftruncate(::fileno(stream), static_cast<off_t>(size)) == 0;
}

std::int64_t streamlength(std::FILE* stream) {
  if (stream == nullptr) return -1;
  std::fflush(stream);
  struct stat st;
  if (::fstat(::fileno(stream), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

std::string readwhole(std::FILE* stream) {
  std::string content;
  std::rewind(stream);
  char buffer[8192];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) content.append(buffer, got);
  // The loop ends at end of file or on an error, and either mark would otherwise stay on the
  // stream.
  std::clearerr(stream);
  return content;
}

}  // namespace platform
