// Guarded allocation for the program's buffers: zero-filled blocks with guard
// bytes on both sides, a check of every live block's guards on every twelfth
// allocation, one retry after giving memory back to the system, and the
// out-of-memory end of the program (exit code 90) when nothing helps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string_view>

namespace board {

class GuardedHeap {
 public:
  struct Hooks {
    std::function<void(std::string_view)> console;  // local screen
    std::function<void(std::string_view)> log;      // activity log
    std::function<void()> outofmemory;              // never returns in the board
  };

  explicit GuardedHeap(Hooks hooks) : hooks_(std::move(hooks)) {}
  ~GuardedHeap();
  GuardedHeap(const GuardedHeap&) = delete;
  GuardedHeap& operator=(const GuardedHeap&) = delete;

  std::span<std::uint8_t> allocate(std::size_t size);
  void release(std::uint8_t* block);
  // Number of live blocks whose guards were overwritten (0 = sound).
  int check() const;

  // For tests: makes the next allocations fail as if memory ran out.
  void failnext(int count) { failures_ = count; }

 private:
  std::uint8_t* rawallocate(std::size_t size);

  Hooks hooks_;
  std::map<std::uint8_t*, std::size_t> live_;  // user pointer -> size
  int allocations_ = 0;
  int failures_ = 0;
};

}  // namespace board
