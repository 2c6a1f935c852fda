/*
 * Carries bytes between the board and a child over a connected pair of local sockets, with reads
 * and writes that do not wait.
 */
#include "platform/streampair.h"

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

Result<StreamPair> StreamPair::open() {
  int ends[2] = {-1, -1};
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    return Failure::fromerrno("socketpair");
  StreamPair pair;
  pair.board_.reset(ends[0]);
  pair.child_.reset(ends[1]);
  return pair;
}

std::size_t StreamPair::read(std::span<std::uint8_t> out) {
  const ssize_t got = ::recv(board_.get(), out.data(), out.size(), MSG_DONTWAIT);
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::size_t StreamPair::write(std::span<const std::uint8_t> bytes) {
  // MSG_NOSIGNAL turns a write to a child that has gone into an error, reported here as 0, instead
  // of a SIGPIPE.
  const ssize_t put = ::send(board_.get(), bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  return put > 0 ? static_cast<std::size_t>(put) : 0;
}

}  // namespace platform
