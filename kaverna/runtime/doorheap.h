// The cave game's own buffers live in a guarded heap: damage to a guard,
// found when memory runs out or by the check on every eleventh allocation,
// and memory running out end the door with exit code 90.
#pragma once

#include <functional>
#include <string_view>

#include "line/guardedheap.h"

namespace kaverna {

inline constexpr int kDoorHeapCheckEvery = 11;

using LocalPrint = std::function<void(std::string_view)>;

// The heap's reports go to the local screen; the end itself unwinds as
// std::bad_alloc to the one place that prints it (outofmemoryend).
line::GuardedHeap::Hooks doorheaphooks(LocalPrint printlocal);

// "Out of memory" on the local screen; returns the exit code 90.
int outofmemoryend(const LocalPrint& printlocal);

}  // namespace kaverna
