// lrzsz as the far end of a line: started on the slave side of a pty, with a
// raw line discipline, so the test holds the master as its line. A telnet relay
// puts a loopback TCP connection with telnet framing between the two.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/xmodemfdlink.h"

namespace xmodemtest {

inline bool haveprogram(const char* name) {
  const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

class LrzszPeer {
 public:
  // Starts argv (argv[0] found on PATH) on a new pty.
  explicit LrzszPeer(const std::vector<std::string>& argv) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    const char* slavename = ::ptsname(master_);
    if (slavename == nullptr) return;
    const std::string slavepath = slavename;
    termios raw{};
    const int slave = ::open(slavepath.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0) return;
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      ::dup2(slave, 0);
      ::dup2(slave, 1);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 2);
      ::execvp(args[0], args.data());
      ::_exit(127);
    }
    ::close(slave);
  }
  ~LrzszPeer() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      wait();
    }
    if (master_ >= 0) ::close(master_);
  }
  LrzszPeer(const LrzszPeer&) = delete;
  LrzszPeer& operator=(const LrzszPeer&) = delete;

  int master() const { return master_; }
  bool started() const { return pid_ > 0; }
  // The exit status of the program (-1 when it did not exit normally).
  int wait() {
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) return -1;
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// Listens on a loopback port; the board side connects and speaks telnet, the
// relay passes the data bytes on to the raw descriptor and back.
class TelnetRelay {
 public:
  explicit TelnetRelay(int rawfd) : rawfd_(rawfd) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::pipe2(stop_, O_CLOEXEC);
    thread_ = std::thread([this] { run(); });
  }
  ~TelnetRelay() {
    writeall(stop_[1], "x");
    thread_.join();
    for (int fd : {listener_, stop_[0], stop_[1], board_}) ::close(fd);
  }
  TelnetRelay(const TelnetRelay&) = delete;
  TelnetRelay& operator=(const TelnetRelay&) = delete;

  // A connected socket for the board's side of the line.
  int connectboard() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port_);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
  }

 private:
  void run() {
    pollfd waitaccept[] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (::poll(waitaccept, 2, -1) <= 0 || waitaccept[1].revents) return;
    board_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    // Binary both ways, as the board's telnet line negotiates it.
    const std::uint8_t negotiate[] = {kIac, 251, 0, kIac, 253, 0};
    writeall(board_, std::string_view(reinterpret_cast<const char*>(negotiate), sizeof negotiate));
    TelnetDecoder decoder;
    for (;;) {
      pollfd fds[] = {{board_, POLLIN, 0}, {rawfd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (::poll(fds, 3, -1) < 0) continue;
      if (fds[2].revents) return;
      std::uint8_t chunk[4096];
      if (fds[0].revents) {
        const ssize_t n = ::read(board_, chunk, sizeof chunk);
        if (n <= 0) return;
        std::string data;
        for (ssize_t i = 0; i < n; ++i) decoder.feed(chunk[i], data);
        writeall(rawfd_, data);
      }
      if (fds[1].revents) {
        const ssize_t n = ::read(rawfd_, chunk, sizeof chunk);
        if (n <= 0) {
          ::shutdown(board_, SHUT_RDWR);  // the peer ended: the caller hangs up
          return;
        }
        writeall(board_, telnetencode(std::span(chunk, static_cast<std::size_t>(n))));
      }
    }
  }

  int rawfd_;
  int listener_ = -1;
  int board_ = -1;
  int stop_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
};

}  // namespace xmodemtest
