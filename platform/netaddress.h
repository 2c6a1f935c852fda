// Socket helpers for the telnet line: the shared listening socket of the
// nodes and the outgoing call of a dial.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct HostPort {
  std::string host;  // empty: every interface
  int port = 0;
};

// "HOST:PORT", "[v6]:PORT" or ":PORT"; nullopt when the port is not 1..65535.
std::optional<HostPort> parsehostport(std::string_view text);

// A non-blocking, close-on-exec listening socket shared with the other nodes
// (SO_REUSEPORT); -1 with a reason in error.
int openlistener(const HostPort& where, std::string& error);

// Whether a listener could be opened on the address (bound and let go at once,
// never listening, so no caller is taken); false with a reason in error.
bool canlisten(const HostPort& where, std::string& error);

// Starts a non-blocking connect: the socket, -1 when the name does not resolve
// or no socket could be made, -2 when the connect failed at once (errno says why).
int startconnect(const HostPort& where);

}  // namespace platform
