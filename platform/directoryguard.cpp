/*
 * Returns to a directory by open descriptor rather than by path, so renaming it meanwhile does not
 * matter.
 */
#include "platform/directoryguard.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

DirectoryGuard::DirectoryGuard() : directory_(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

Status DirectoryGuard::restore() {
  if (!directory_) return {};
  // Moving the descriptor out makes this the only attempt, even when fchdir() fails.
  const UniqueFd directory = std::move(directory_);
  if (::fchdir(directory.get()) != 0) return Failure::fromerrno("fchdir");
  return {};
}

}  // namespace platform
