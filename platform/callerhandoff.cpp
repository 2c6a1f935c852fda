#include "platform/callerhandoff.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

namespace platform {
namespace {

// More than the COM ports a board can name, so every node of an address finds one.
constexpr int kDesks = 128;
constexpr int kAckWaitMs = 1000;
constexpr char kTaken = 'T';
constexpr std::size_t kMostDescriptors = 8;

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
UniqueFd deskconnection(const HostPort& where, int slot) {
  sockaddr_un address;
  const socklen_t size = deskaddress(where, slot, address);
  UniqueFd fd(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd) return fd;
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), size) != 0 || !sameuser(fd.get()))
    fd.reset();
  return fd;
}

// Every descriptor a received message brought, each owned at once.
std::vector<UniqueFd> receiveddescriptors(msghdr& message) {
  std::vector<UniqueFd> fds;
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
    const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (std::size_t i = 0; i < count; ++i) {
      int fd = -1;
      std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
      fds.emplace_back(fd);
    }
  }
  return fds;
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
    UniqueFd fd(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd) return false;
    if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::listen(fd.get(), 8) == 0) {
      fd_ = std::move(fd);
      return true;
    }
  }
  return false;
}

UniqueFd HandoffDesk::take() {
  if (!fd_) return {};
  const UniqueFd link(::accept4(fd_.get(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!link) return {};
  UniqueFd received;
  if (sameuser(link.get()) && waitreadable(link.get(), kAckWaitMs)) {
    char byte = 0;
    iovec data{&byte, 1};
    // Room for a few descriptors: a sender may pass more than the one caller
    // a hand-off carries, and every one that arrives is ours to close.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMostDescriptors)];
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t got = ::recvmsg(link.get(), &message, MSG_CMSG_CLOEXEC);
    std::vector<UniqueFd> arrived;
    if (got >= 0) arrived = receiveddescriptors(message);
    if (got == 1 && !arrived.empty()) received = std::move(arrived.front());
  }
  // Only a sender that hears it was taken lets go of the caller.
  if (received && ::send(link.get(), &kTaken, 1, MSG_NOSIGNAL) != 1) received.reset();
  return received;
}

bool handoffcaller(const HostPort& where, UniqueFd& caller) {
  const int fd = caller.get();
  for (int slot = 0; slot < kDesks; ++slot) {
    const UniqueFd link = deskconnection(where, slot);
    if (!link) continue;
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
    if (::sendmsg(link.get(), &message, MSG_NOSIGNAL) == 1 &&
        waitreadable(link.get(), kAckWaitMs)) {
      char reply = 0;
      taken = ::recv(link.get(), &reply, 1, 0) == 1 && reply == kTaken;
    }
    if (taken) {
      caller.reset();
      return true;
    }
  }
  return false;
}

bool anydeskopen(const HostPort& where) {
  for (int slot = 0; slot < kDesks; ++slot) {
    const UniqueFd link = deskconnection(where, slot);
    if (!link) continue;
    // A message without a caller, so the desk does not wait for one.
    const char probe = 'P';
    (void)!::send(link.get(), &probe, 1, MSG_NOSIGNAL);
    return true;
  }
  return false;
}

}  // namespace platform
