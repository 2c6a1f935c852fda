// Start-up and exit state of one run of the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace board {

struct RunState {
  std::vector<std::string> args;  // the command line as started, for the restart
  bool breakflag = false;         // Ctrl-Break while exiting: stop retrying opens
  bool sysinfoloaded = false;
  bool messagebaseloaded = false;
  bool outofmemory = false;
  bool exithandlerdone = false;
  std::int32_t callnumber = 0;  // the system record's call number
  std::int32_t messageblocksize = 2048;
};

}  // namespace board
