/*
 * Keeps the ring's rule that equal indexes mean empty, so its 16 slots hold at most 15 files.
 */
#include "board/menu/menuhistory.h"

namespace board::menu {

void MenuHistory::push(std::string_view file) {
  slots_[top_] = std::string(file.substr(0, kSlotWidth));
  top_ = (top_ + 1) % kSlots;
  if (top_ == bottom_) bottom_ = (bottom_ + 1) % kSlots;
}

const std::string& MenuHistory::back() {
  pop();
  return slots_[top_];
}

}  // namespace board::menu
