#include "platform/callerhandoff.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// A pipe whose write end is what gets handed over: once every copy of that
// end is gone, the read end sees end of file, so a leaked copy shows.
struct Pipe {
  UniqueFd read, write;
  Pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
      read.reset(ends[0]);
      write.reset(ends[1]);
    }
  }
  bool writerleft() const {
    char byte;
    return ::read(read.get(), &byte, 1) != 0;
  }
};

// An address no other test or node uses, so the desk is alone on it.
HostPort privateaddress() {
  return HostPort{"handoff-test-" + std::to_string(::getpid()), 2323};
}

// Connects to the desk the way another node does, but sends what the test
// chooses: some bytes and any number of descriptors.
UniqueFd senddesk(const HostPort& where, std::string_view bytes, const std::vector<int>& fds) {
  const std::string name = "qarbbs-line-" + std::to_string(::getuid()) + "-" + where.host + "-" +
                           std::to_string(where.port) + "-0";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  UniqueFd link(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  if (::connect(link.get(), reinterpret_cast<sockaddr*>(&address), size) != 0) return {};
  iovec data{const_cast<char*>(bytes.data()), bytes.size()};
  std::vector<char> control(CMSG_SPACE(sizeof(int) * fds.size()));
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  if (!fds.empty()) {
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    cmsghdr* c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int) * fds.size());
    std::memcpy(CMSG_DATA(c), fds.data(), sizeof(int) * fds.size());
  }
  if (::sendmsg(link.get(), &message, MSG_NOSIGNAL) < 0) return {};
  return link;
}

// Sent descriptors beyond the one caller a hand-off carries, or sent with a
// message that is no hand-off, are closed on the desk's side.
TEST(HandoffDesk, KeepsOnlyTheCallerItWasSent) {
  struct Case {
    const char* name;
    std::string bytes;
    int sent;
    bool taken;
  };
  const Case cases[] = {
      {"one caller", "C", 1, true},
      {"two descriptors", "C", 2, true},
      {"three descriptors", "C", 3, true},
      {"descriptors without a byte", "", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostPort where = privateaddress();
    HandoffDesk desk;
    ASSERT_TRUE(desk.open(where));
    std::vector<Pipe> pipes(static_cast<std::size_t>(c.sent));
    std::vector<int> fds;
    for (const Pipe& p : pipes) fds.push_back(p.write.get());
    const UniqueFd link = senddesk(where, c.bytes, fds);
    ASSERT_TRUE(link);
    for (Pipe& p : pipes) p.write.reset();

    UniqueFd taken = desk.take();
    EXPECT_EQ(taken.valid(), c.taken);
    taken.reset();
    for (std::size_t i = 0; i < pipes.size(); ++i)
      EXPECT_FALSE(pipes[i].writerleft()) << "descriptor " << i << " still open";
  }
}

// The whole hand-off: the caller reaches the desk and leaves the sender.
TEST(HandoffDesk, HandsTheCallerToAWaitingNode) {
  const HostPort where = privateaddress();
  HandoffDesk desk;
  ASSERT_TRUE(desk.open(where));
  EXPECT_TRUE(anydeskopen(where));
  // The probe is a message without a caller; the desk drops it.
  {
    pollfd p{desk.fd(), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 5000), 1);
    EXPECT_FALSE(desk.take());
  }
  Pipe line;
  UniqueFd caller(::dup(line.write.get()));
  line.write.reset();
  UniqueFd taken;
  std::thread node([&] {
    pollfd p{desk.fd(), POLLIN, 0};
    if (::poll(&p, 1, 5000) == 1) taken = desk.take();
  });
  const bool handed = handoffcaller(where, caller);
  node.join();
  EXPECT_TRUE(handed);
  EXPECT_FALSE(caller);
  ASSERT_TRUE(taken);
  ASSERT_EQ(::write(taken.get(), "x", 1), 1);
  char byte = 0;
  EXPECT_EQ(::read(line.read.get(), &byte, 1), 1);
  taken.reset();
  EXPECT_FALSE(line.writerleft());
}

// No desk: the caller stays with the node that has it.
TEST(HandoffDesk, WithoutADeskTheCallerStays) {
  const HostPort where = privateaddress();
  EXPECT_FALSE(anydeskopen(where));
  Pipe line;
  EXPECT_FALSE(handoffcaller(where, line.write));
  EXPECT_TRUE(line.write);
}

}  // namespace
}  // namespace platform
