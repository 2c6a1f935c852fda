#include "platform/uniquefd.h"

#include <unistd.h>

namespace platform {

void UniqueFd::reset(int fd) {
  const int old = std::exchange(fd_, fd);
  // NOTE: Linux releases the descriptor even when close reports EINTR, so it
  // is never retried (a retry could close a descriptor another thread just got).
  if (old >= 0 && old != fd) ::close(old);
}

}  // namespace platform
