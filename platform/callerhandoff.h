// Callers handed between the nodes of one telnet address. A node that cannot
// answer a caller the kernel gave it (it has a call, or is closing its line)
// passes the connection to a node that is waiting for calls, over a local
// socket only programs of the same user can reach. Each waiting node keeps a
// desk open for that; a node that finds no desk keeps the caller a moment or
// gives it the busy line.
#pragma once

#include <string>

#include "platform/netaddress.h"
#include "platform/uniquefd.h"

namespace platform {

class HandoffDesk {
 public:
  // Opens a desk for the address (in the first free place); false when none is free.
  bool open(const HostPort& where);
  void close() { fd_.reset(); }
  bool isopen() const { return fd_.valid(); }
  int fd() const { return fd_.get(); }
  // Takes one waiting hand-off: the caller's descriptor, or none. The sender
  // is told it was taken only once the descriptor is here.
  UniqueFd take();

 private:
  UniqueFd fd_;
};

// Hands the caller to a waiting node of the address; true when one took it
// (the descriptor is then closed here), false when none did (it stays ours).
bool handoffcaller(const HostPort& where, UniqueFd& caller);

// Whether any node of the address is waiting for calls now.
bool anydeskopen(const HostPort& where);

}  // namespace platform
