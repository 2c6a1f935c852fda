/*
 * Hands out zeroed blocks with a band of guard bytes on both sides, so that writes just past
 * either end can be noticed. live_ maps the user pointer of a block still in use to its size;
 * check walks it, and release and the destructor step back kGuard bytes to reach the pointer
 * malloc gave. Damage and lack of memory are told through hooks_.
 */
#include "line/guardedheap.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "line/format.h"

namespace line {
namespace {

// malloc's alignment is kept for the user part, so any object fits there.
constexpr std::size_t kGuard = 16;
constexpr std::uint8_t kGuardByte = 0xA5;

bool guardsound(const std::uint8_t* user, std::size_t size) {
  for (std::size_t i = 0; i < kGuard; ++i)
    if (user[-1 - static_cast<std::ptrdiff_t>(i)] != kGuardByte || user[size + i] != kGuardByte)
      return false;
  return true;
}

}  // namespace

GuardedHeap::~GuardedHeap() {
  for (auto& [user, size] : live_) std::free(user - kGuard);
}

std::uint8_t* GuardedHeap::rawallocate(std::size_t size) {
  // A pending failure uses up one call, the retry in allocate included.
  if (failures_ > 0) {
    --failures_;
    return nullptr;
  }
  // Beyond this, adding the two guards would wrap round to a small size.
  if (size > SIZE_MAX - 2 * kGuard) return nullptr;
  auto* raw = static_cast<std::uint8_t*>(std::malloc(size + 2 * kGuard));
  if (raw == nullptr) return nullptr;
  std::memset(raw, kGuardByte, kGuard);
  std::memset(raw + kGuard, 0, size);
  std::memset(raw + kGuard + size, kGuardByte, kGuard);
  return raw + kGuard;
}

int GuardedHeap::check() const {
  int damaged = 0;
  for (const auto& [user, size] : live_)
    if (!guardsound(user, size)) ++damaged;
  return damaged;
}

void GuardedHeap::report(std::string_view format, int damaged) {
  const std::string text = cformat(format, {damaged}, 200).text;
  if (hooks_.console) hooks_.console(text);
  if (hooks_.log) hooks_.log(text);
}

std::span<std::uint8_t> GuardedHeap::allocate(std::size_t size) {
  std::uint8_t* user = rawallocate(size);
  if (user == nullptr) {
    // The guards are checked first: memory is trimmed and the request tried again only while they
    // are intact.
    if (int damaged = check(); damaged != 0) {
      report("\nCRITICAL ERROR: Memory corrupted\n   _heapset() = %d\n", damaged);
      if (hooks_.outofmemory) hooks_.outofmemory();
      return {};
    }
    ::malloc_trim(0);
    user = rawallocate(size);
    if (user == nullptr) {
      if (hooks_.outofmemory) hooks_.outofmemory();
      return {};
    }
    if (hooks_.log) hooks_.log("memory low, compacting\n");
  }
  live_[user] = size;
  // With checkevery_ at 100, the 100th, 200th and later hundredth allocations look over the live
  // blocks, the new one included; at 0 none do.
  if (checkevery_ > 0 && ++allocations_ % checkevery_ == 0) {
    if (int damaged = check(); damaged != 0) {
      report("CRITICAL ERROR: Memory overwrite\n   _heapset() = %d\n", damaged);
      if (hooks_.outofmemory) hooks_.outofmemory();
    }
  }
  return {user, size};
}

void GuardedHeap::release(std::uint8_t* block) {
  auto it = live_.find(block);
  // Null, or a block already released, is not in live_ and is ignored.
  if (it == live_.end()) return;
  std::free(block - kGuard);
  live_.erase(it);
}

}  // namespace line
