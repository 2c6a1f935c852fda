// The caller's line for the door: the descriptor DOOR32.SYS names, else
// COM<port> as the shared line layer opens it (a connection the board lent
// through QAR_COM<port>, else the port's serial device).
#pragma once

#include <memory>
#include <string>

#include "kaverna/runtime/session.h"
#include "platform/serial.h"

namespace kaverna {

// Null for a local session; fails when the line cannot be opened.
platform::PortResult opendoorport(const DoorSession& session);

// Closes the line the way the board does before a door: what is queued is
// sent first, and the connection stays up for the board.
class DoorPortCloser {
 public:
  explicit DoorPortCloser(platform::Port* port) : port_(port) {}
  ~DoorPortCloser();
  DoorPortCloser(const DoorPortCloser&) = delete;
  DoorPortCloser& operator=(const DoorPortCloser&) = delete;

 private:
  platform::Port* port_;
};

}  // namespace kaverna
