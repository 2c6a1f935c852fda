// Socket helpers for the telnet line: the shared listening socket of the
// nodes and the outgoing call of a dial.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "platform/uniquefd.h"

namespace platform {

struct HostPort {
  std::string host;  // empty: every interface
  int port = 0;
};

// "HOST:PORT", "[v6]:PORT" or ":PORT"; nullopt when the port is not 1..65535.
std::optional<HostPort> parsehostport(std::string_view text);

// A non-blocking, close-on-exec listening socket shared with the other nodes
// (SO_REUSEPORT).
Result<UniqueFd> openlistener(const HostPort& where);

// Whether a listener could be opened on the address (bound and let go at once,
// never listening, so no caller is taken).
Status canlisten(const HostPort& where);

// Starts a non-blocking connect. A connect refused at once (a loopback peer)
// fails with ECONNREFUSED.
Result<UniqueFd> startconnect(const HostPort& where);

}  // namespace platform
