/*
 * Parses address text and opens non-blocking TCP sockets for listening or calling out. resolve
 * turns a host and port into a list of addresses; bindshared tries them in turn for openlistener
 * and canlisten, while startconnect uses only the first. The connection may still be under way
 * when startconnect returns, so its caller has to wait for the outcome.
 */
#include "platform/netaddress.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>

namespace platform {
namespace {

struct AddrInfoFree {
  void operator()(addrinfo* info) const { ::freeaddrinfo(info); }
};
using AddrInfoList = std::unique_ptr<addrinfo, AddrInfoFree>;

AddrInfoList resolve(const HostPort& where, bool passive) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV | (passive ? AI_PASSIVE : 0);
  const std::string service = std::to_string(where.port);
  // Both spellings reach getaddrinfo as a null host, which means every interface with AI_PASSIVE
  // and the loopback address without it.
  const bool anyhost = where.host.empty() || where.host == "*";
  addrinfo* found = nullptr;
  if (::getaddrinfo(anyhost ? nullptr : where.host.c_str(), service.c_str(), &hints, &found) != 0)
    return nullptr;
  return AddrInfoList(found);
}

}  // namespace

std::optional<HostPort> parsehostport(std::string_view text) {
  // Splitting at the last colon leaves the colons of an IPv6 address alone: "[::1]:23" gives host
  // "::1" and port 23.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  const std::string_view digits = text.substr(colon + 1);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  int port = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // The number must use up all the text, so "23x" fails like an empty port or 70000.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || port < 1 ||
      port > 65535)
    return std::nullopt;
  return HostPort{std::string(host), port};
}

namespace {

// Room for callers who arrive together while the node takes the first of them.
constexpr int kBacklog = 16;

// The failure of the last address tried, when none would do.
Result<UniqueFd> bindshared(const HostPort& where, bool listening) {
  AddrInfoList list = resolve(where, true);
  if (!list) return Failure{"cannot resolve " + where.host};
  Failure failure{"cannot listen"};
  for (addrinfo* at = list.get(); at != nullptr; at = at->ai_next) {
    UniqueFd fd(::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd) continue;
    // Both options must be set before bind, and SO_REUSEPORT on every socket that is to share the
    // port.
    const int on = 1;
    ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
    if (::bind(fd.get(), at->ai_addr, at->ai_addrlen) == 0 &&
        (!listening || ::listen(fd.get(), kBacklog) == 0))
      return fd;
    // Saved before fd goes out of scope, since closing it could change errno.
    failure.error = errno;
  }
  return failure;
}

}  // namespace

Result<UniqueFd> openlistener(const HostPort& where) {
  return bindshared(where, true);
}

Status canlisten(const HostPort& where) {
  // The socket goes with this variable on return, which frees the port again.
  Result<UniqueFd> bound = bindshared(where, false);
  if (!bound) return bound.failure();
  return {};
}

Result<UniqueFd> startconnect(const HostPort& where) {
  AddrInfoList list = resolve(where, false);
  if (!list) return Failure{"cannot resolve " + where.host};
  const addrinfo* at = list.get();
  UniqueFd fd(::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd) return Failure::fromerrno("socket");
  // EINPROGRESS is the usual answer here: the connect carries on in the background.
  if (::connect(fd.get(), at->ai_addr, at->ai_addrlen) != 0 && errno != EINPROGRESS)
    return Failure::fromerrno("connect");
  return fd;
}

}  // namespace platform
