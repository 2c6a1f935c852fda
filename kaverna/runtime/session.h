// What the door knows of its caller and line, all taken from the drop file.
#pragma once

#include <cstdint>
#include <string>

namespace kaverna {

struct DoorSession {
  std::string playername;  // at most two drop-file lines joined
  int port = 0;            // 0 to 4; 0 is a local session
  std::int64_t rate = 0;   // bits per second, kept for information only
  std::int64_t minutesallowed = 0;
  // A line the drop file names itself (DOOR32.SYS: "fd:N" or "fd:N:telnet");
  // empty: the line is COM<port>.
  std::string linedevice;
};

}  // namespace kaverna
