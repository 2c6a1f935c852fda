// What the small boards remember during a run of the program (one call).
#pragma once

namespace board {

struct SmallBoardsState {
  bool voted = false;          // the caller voted (or looked) in this call
  int borderslot = -1;         // the slot the caller last posted a border to; none at start
  bool borderauthors = false;  // readborders shows the signature lines
};

}  // namespace board
