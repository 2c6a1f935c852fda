// The menu files left by goto, so that gotoprev can go back: a ring of 16
// slots where the oldest entry is lost once the ring is full.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace board::menu {

class MenuHistory {
 public:
  static constexpr int kSlots = 16;
  static constexpr std::size_t kSlotWidth = 30;

  bool empty() const { return top_ == bottom_; }
  // slot[top] = file, top moves on, and a top that meets bottom pushes it on.
  void push(std::string_view file);
  // Moves top one slot back and returns the file there.
  const std::string& back();
  // Moves top one slot back, as a failed goto undoes its push.
  void pop() { top_ = (top_ + kSlots - 1) % kSlots; }

  int top() const { return top_; }
  int bottom() const { return bottom_; }

 private:
  std::array<std::string, kSlots> slots_;
  int top_ = 0;
  int bottom_ = 0;
};

}  // namespace board::menu
