// A lock file as a live node leaves it: written, then held locked as the node
// holds its caller's lock file for the whole call. The "node" lives on until
// the test program ends (its descriptor is never closed).
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

inline void writelivelock(const std::filesystem::path& path, const std::string& line) {
  std::ofstream(path, std::ios::binary) << line;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Held already when the test wrote it before: one holder is enough.
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) ::close(fd);
}

}  // namespace testsupport
