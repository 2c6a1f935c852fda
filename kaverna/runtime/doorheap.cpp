/*
 * Supplies the guarded heap's hooks, where exhausted memory becomes a thrown std::bad_alloc, and
 * the message and exit code for that ending.
 */
#include "kaverna/runtime/doorheap.h"

#include <new>
#include <utility>

#include "kaverna/runtime/startup.h"

namespace kaverna {

line::GuardedHeap::Hooks doorheaphooks(LocalPrint printlocal) {
  return line::GuardedHeap::Hooks{
      .console = std::move(printlocal),
      .log = {},
      .outofmemory = [] { throw std::bad_alloc(); },
  };
}

int outofmemoryend(const LocalPrint& printlocal) {
  printlocal("\n\nOut of memory\n\n");
  return kExitOutOfMemory;
}

}  // namespace kaverna
