#include "platform/linkmove.h"

#include <unistd.h>

namespace platform {

Status movebylink(const std::string& from, const std::string& to) {
  return movebylink(from, to, LinkCalls{::link, ::unlink});
}

Status movebylink(const std::string& from, const std::string& to, const LinkCalls& calls) {
  if (calls.link(from.c_str(), to.c_str()) != 0) return Failure::fromerrno("link");
  if (calls.unlink(from.c_str()) == 0) return {};
  const Failure failure = Failure::fromerrno("unlink");
  // Both names reach the file now: the new one goes, and the move did not happen.
  calls.unlink(to.c_str());
  return failure;
}

}  // namespace platform
