// Guarded allocation for the programs' own buffers: zero-filled blocks with
// guard bytes on both sides, a check of every live block's guards on every
// n-th allocation and when memory runs out, one retry after giving memory
// back to the system, and the out-of-memory end of the program (exit code 90)
// when nothing helps. The board checks on every twelfth allocation, the cave
// game on every eleventh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <span>
#include <string_view>
#include <utility>

namespace line {

class GuardedHeap {
 public:
  struct Hooks {
    std::function<void(std::string_view)> console;  // local screen
    std::function<void(std::string_view)> log;      // activity log
    std::function<void()> outofmemory;              // ends the program; never returns
  };

  GuardedHeap(Hooks hooks, int checkevery) : hooks_(std::move(hooks)), checkevery_(checkevery) {}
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
  void report(std::string_view format, int damaged);

  Hooks hooks_;
  int checkevery_;
  std::map<std::uint8_t*, std::size_t> live_;  // user pointer -> size
  int allocations_ = 0;
  int failures_ = 0;
};

// A block of the heap, given back when its owner goes.
class GuardedBlock {
 public:
  GuardedBlock(GuardedHeap& heap, std::size_t size) : heap_(&heap), bytes_(heap.allocate(size)) {}
  ~GuardedBlock() {
    if (heap_ != nullptr && bytes_.data() != nullptr) heap_->release(bytes_.data());
  }
  GuardedBlock(GuardedBlock&& other) noexcept
      : heap_(std::exchange(other.heap_, nullptr)), bytes_(std::exchange(other.bytes_, {})) {}
  GuardedBlock& operator=(GuardedBlock&&) = delete;
  GuardedBlock(const GuardedBlock&) = delete;
  GuardedBlock& operator=(const GuardedBlock&) = delete;

  std::span<std::uint8_t> bytes() const { return bytes_; }

 private:
  GuardedHeap* heap_;
  std::span<std::uint8_t> bytes_;
};

// An object that lives in a block of the heap, so that a write past either
// end of it is found by the next check.
template <typename T>
class Guarded {
 public:
  template <typename... Args>
  explicit Guarded(GuardedHeap& heap, Args&&... args) : block_(heap, sizeof(T)) {
    if (block_.bytes().data() == nullptr) throw std::bad_alloc();
    object_ = new (block_.bytes().data()) T(std::forward<Args>(args)...);
  }
  ~Guarded() { object_->~T(); }
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }
  // The object's block, guards just outside it.
  std::span<std::uint8_t> bytes() const { return block_.bytes(); }

 private:
  GuardedBlock block_;
  T* object_ = nullptr;
};

}  // namespace line
