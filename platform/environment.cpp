/*
 * Passes a value on through the process environment, replacing any earlier one, and takes it out
 * again on reading.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace platform {

void handon(std::string_view name, std::string_view value) {
  ::setenv(std::string(name).c_str(), std::string(value).c_str(), 1);
}

std::optional<std::string> takehanded(std::string_view name) {
  const std::string key(name);
  const char* value = std::getenv(key.c_str());
  if (value == nullptr) return std::nullopt;
  // Copied before unsetenv, which may invalidate the pointer from getenv.
  std::string taken(value);
  ::unsetenv(key.c_str());
  return taken;
}

}  // namespace platform
