#include "platform/callerhandoff.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace platform {
namespace {

// More than the COM ports a board can name, so every node of an address finds one.
constexpr int kDesks = 128;
constexpr int kAckWaitMs = 1000;
constexpr char kTaken = 'T';

// Abstract socket names: nothing on disk to clean up after a node dies.
socklen_t deskaddress(const HostPort& where, int slot, sockaddr_un& address) {
  std::string host = where.host.empty() ? "*" : where.host;
  if (host.size() > 40) host = std::to_string(std::hash<std::string>{}(host));
  const std::string name = "qarbbs-line-" + std::to_string(::getuid()) + "-" + host + "-" +
                           std::to_string(where.port) + "-" + std::to_string(slot);
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

bool sameuser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// Anyone may bind an abstract name, so a desk of another user gets no caller.
int deskconnection(const HostPort& where, int slot) {
  sockaddr_un address;
  const socklen_t size = deskaddress(where, slot, address);
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || !sameuser(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool waitreadable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  int n;
  do n = ::poll(&p, 1, ms);
  while (n < 0 && errno == EINTR);
  return n > 0;
}

}  // namespace

bool HandoffDesk::open(const HostPort& where) {
  close();
  for (int slot = 0; slot < kDesks; ++slot) {
    sockaddr_un address;
    const socklen_t size = deskaddress(where, slot, address);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(fd, 8) == 0) {
      fd_ = fd;
      return true;
    }
    ::close(fd);
  }
  return false;
}

void HandoffDesk::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int HandoffDesk::take() {
  if (fd_ < 0) return -1;
  const int link = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (link < 0) return -1;
  int caller = -1;
  if (sameuser(link) && waitreadable(link, kAckWaitMs)) {
    char byte = 0;
    iovec data{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    if (::recvmsg(link, &message, MSG_CMSG_CLOEXEC) == 1) {
      for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS)
          std::memcpy(&caller, CMSG_DATA(c), sizeof caller);
    }
    // Only a sender that hears it was taken lets go of the caller.
    if (caller >= 0 && ::send(link, &kTaken, 1, MSG_NOSIGNAL) != 1) {
      ::close(caller);
      caller = -1;
    }
  }
  ::close(link);
  return caller;
}

bool handoffcaller(const HostPort& where, int fd) {
  for (int slot = 0; slot < kDesks; ++slot) {
    const int link = deskconnection(where, slot);
    if (link < 0) continue;
    char byte = 'C';
    iovec data{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &fd, sizeof fd);
    bool taken = false;
    if (::sendmsg(link, &message, MSG_NOSIGNAL) == 1 && waitreadable(link, kAckWaitMs)) {
      char reply = 0;
      taken = ::recv(link, &reply, 1, 0) == 1 && reply == kTaken;
    }
    ::close(link);
    if (taken) {
      ::close(fd);
      return true;
    }
  }
  return false;
}

bool anydeskopen(const HostPort& where) {
  for (int slot = 0; slot < kDesks; ++slot) {
    const int link = deskconnection(where, slot);
    if (link < 0) continue;
    // A message without a caller, so the desk does not wait for one.
    const char probe = 'P';
    (void)!::send(link, &probe, 1, MSG_NOSIGNAL);
    ::close(link);
    return true;
  }
  return false;
}

}  // namespace platform
