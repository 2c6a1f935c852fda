// What the host is, for the sysop's maintenance screen.
#pragma once

#include <string>

namespace platform {

struct HostVersion {
  std::string name;  // e.g. "Linux"
  int major = 0;
  int minor = 0;
};

HostVersion hostversion();

}  // namespace platform
