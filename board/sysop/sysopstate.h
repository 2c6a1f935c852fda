// What the sysop commands remember for the length of one call (one run).
#pragma once

namespace board {

struct SysopState {
  bool remoteverified = false;  // the remote sysop password was given in this call
  int passwordattempts = 0;     // failed tries in this call; a right one does not reset it
  bool dosconfirmed = false;    // the first typed DOS command of the call was confirmed
};

}  // namespace board
