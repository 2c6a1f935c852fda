// How many TCP connections one remote address has to a local port right now,
// across every program on this host (so across every node of a board).
#pragma once

#include <sys/socket.h>

namespace platform {

// Connections in the established state from peer's address to localport,
// counted from the kernel's tables; -1 when they cannot be read.
int connectionsfrom(const sockaddr_storage& peer, int localport);

}  // namespace platform
