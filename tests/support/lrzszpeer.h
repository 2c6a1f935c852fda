// lrzsz as the far end of a line, over a pty or over a loopback TCP connection
// with telnet framing.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/xmodemfdlink.h"

namespace xmodemtest {

inline bool haveprogram(const char* name) {
  const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// NOTE: lrzsz flushes its tty (TCFLSH) at start and exit, which on a pty also
// throws away bytes on their way to the master (its first "C", its last ACK).
// So lrzsz talks over a socket, and a relay carries its bytes across the pty.
class LrzszPeer {
 public:
  // Starts argv (argv[0] found on PATH) in the directory workdir (lrzsz
  // refuses file names with a directory in them).
  LrzszPeer(const std::vector<std::string>& argv, const std::string& workdir) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      if (::chdir(workdir.c_str()) != 0) ::_exit(126);
      ::dup2(ends[1], 0);
      ::dup2(ends[1], 1);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 2);
      ::execvp(args[0], args.data());
      ::_exit(127);
    }
    ::close(ends[1]);
    line_ = ends[0];
  }
  ~LrzszPeer() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      wait();
    }
    if (line_ >= 0) ::close(line_);
  }
  LrzszPeer(const LrzszPeer&) = delete;
  LrzszPeer& operator=(const LrzszPeer&) = delete;

  // The raw bytes lrzsz reads and writes.
  int line() const { return line_; }
  bool started() const { return pid_ > 0; }
  void signal(int number) { ::kill(pid_, number); }
  // The exit status of the program (-1 when it did not exit normally).
  int wait() {
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) return -1;
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int line_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// Copies bytes both ways between two descriptors on its own thread until one
// of them ends (then onend runs) or the relay is destroyed.
class ByteRelay {
 public:
  ByteRelay(int first, int second, std::function<void()> onend)
      : first_(first), second_(second), onend_(std::move(onend)) {
    if (::pipe2(stop_, O_CLOEXEC) != 0) return;
    thread_ = std::thread([this] { run(); });
  }
  ~ByteRelay() {
    writeall(stop_[1], "x");
    if (thread_.joinable()) thread_.join();
    ::close(stop_[0]);
    ::close(stop_[1]);
  }
  ByteRelay(const ByteRelay&) = delete;
  ByteRelay& operator=(const ByteRelay&) = delete;

 private:
  void run() {
    for (;;) {
      pollfd fds[] = {{first_, POLLIN, 0}, {second_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (::poll(fds, 3, -1) < 0) continue;
      if (fds[2].revents) return;
      if ((fds[0].revents && !copy(first_, second_)) ||
          (fds[1].revents && !copy(second_, first_))) {
        // The far end's last words (a cancel, say) still go across.
        pollfd last{second_, POLLIN, 0};
        while (::poll(&last, 1, 0) > 0 && copy(second_, first_)) {
        }
        onend_();
        return;
      }
    }
  }
  static bool copy(int from, int to) {
    char chunk[4096];
    const ssize_t n = ::read(from, chunk, sizeof chunk);
    return n > 0 && writeall(to, std::string_view(chunk, static_cast<std::size_t>(n)));
  }

  int first_, second_;
  std::function<void()> onend_;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

// A pty pair in raw mode whose slave side is joined to a descriptor: the
// board holds the master as its line.
class PtyLine {
 public:
  explicit PtyLine(int farend) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    const char* name = ::ptsname(master_);
    if (name == nullptr) return;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
    // When the far end is gone the slave closes: the master reads the hang-up
    // as a lost carrier.
    relay_ = std::make_unique<ByteRelay>(slave_, farend, [this] { hangup(); });
  }
  ~PtyLine() {
    relay_.reset();
    closeslave();
    if (master_ >= 0) ::close(master_);
  }
  PtyLine(const PtyLine&) = delete;
  PtyLine& operator=(const PtyLine&) = delete;

  int master() const { return master_; }

 private:
  void closeslave() {
    const int fd = slave_.exchange(-1);
    if (fd >= 0) ::close(fd);
  }
  // A pty drops what the master has not read when the slave closes, so the
  // last bytes of the far end (a cancel, say) wait until the board took them.
  void hangup() {
    for (int quiet = 0, tries = 0; quiet < 2 && tries < 100; ++tries) {
      int unread = 0;
      ::ioctl(master_, FIONREAD, &unread);
      quiet = unread == 0 ? quiet + 1 : 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    closeslave();
  }

  int master_ = -1;
  std::atomic<int> slave_ = -1;
  std::unique_ptr<ByteRelay> relay_;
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
    nodelay(fd);
    return fd;
  }

 private:
  // A line sends each byte as it comes, so one-byte replies must not wait.
  static void nodelay(int fd) {
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }

  void run() {
    pollfd waitaccept[] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (::poll(waitaccept, 2, -1) <= 0 || waitaccept[1].revents) return;
    board_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    nodelay(board_);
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
