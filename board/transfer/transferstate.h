// The transfer area the caller stands in and how the last transfer went.
#pragma once

#include <cstdint>
#include <string>

namespace board {

struct TransferState {
  // The area's directories and name (defaults until a transfer area is chosen).
  std::string dldir, uldir, transname;
  std::string xferfilename;
  bool xferfailed = false;       // the last transfer failed or was refused
  std::int32_t xferminutes = 0;  // estimate before, elapsed minutes after a transfer
};

}  // namespace board
