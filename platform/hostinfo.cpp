/*
 * Asks uname for the system's name and the first two numbers of its release.
 */
#include "platform/hostinfo.h"

#include <sys/utsname.h>

#include <charconv>
#include <cstring>

namespace platform {

HostVersion hostversion() {
  HostVersion v;
  struct utsname u;
  if (::uname(&u) != 0) return v;
  v.name = u.sysname;
  const char* p = u.release;
  const char* end = p + std::strlen(p);
  // "6.8.0" gives major 6, stops at the dot, then gives minor 8.
  auto r = std::from_chars(p, end, v.major);
  if (r.ptr < end && *r.ptr == '.') std::from_chars(r.ptr + 1, end, v.minor);
  return v;
}

}  // namespace platform
