// Where doors find their drop files and the number in DORINFO<n>.DEF.
#pragma once

#include <cstdint>
#include <string>

namespace board {

struct DoorState {
  std::string doordir;  // empty: the current directory; else ends in one backslash
  std::int16_t doornum = 1;
  bool indoor = false;   // a door is being started: DOOR32.SYS names the line it inherits
  int lastexitcode = 0;  // of the last program run with the line
};

}  // namespace board
