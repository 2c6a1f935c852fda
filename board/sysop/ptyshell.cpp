#include "board/sysop/ptyshell.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <thread>

#include "board/context.h"
#include "platform/signals.h"
#include "platform/spawn.h"

namespace board {
namespace {

constexpr int kBridgePollMs = 50;

struct Pty {
  int master = -1;
  int slave = -1;  // held by the board too, so the master never reads a hang-up early
  std::string slavename;
  ~Pty() {
    if (slave >= 0) ::close(slave);
    if (master >= 0) ::close(master);
  }
};

int openpty(Pty& pty, PtyMode mode, platform::WindowSize window) {
  pty.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (pty.master < 0) return errno;
  std::array<char, 128> name{};
  if (::grantpt(pty.master) != 0 || ::unlockpt(pty.master) != 0 ||
      ::ptsname_r(pty.master, name.data(), name.size()) != 0)
    return errno;
  pty.slavename = name.data();
  pty.slave = ::open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (pty.slave < 0) return errno;
  ::fcntl(pty.master, F_SETFL, ::fcntl(pty.master, F_GETFL) | O_NONBLOCK);
  if (mode != PtyMode::Shell) {
    termios raw{};
    if (::tcgetattr(pty.slave, &raw) == 0) {
      ::cfmakeraw(&raw);
      ::tcsetattr(pty.slave, TCSANOW, &raw);
    }
  }
  // The caller's screen as the telnet client said it (80x24 when it never did).
  winsize size{};
  size.ws_row = static_cast<unsigned short>(window.rows > 0 ? window.rows : 24);
  size.ws_col = static_cast<unsigned short>(window.columns > 0 ? window.columns : 80);
  ::ioctl(pty.master, TIOCSWINSZ, &size);
  return 0;
}

// Moves what the program wrote to the caller (and to mirror); false when nothing was there.
bool programtocaller(int master, platform::Port& port,
                     const std::function<void(std::string_view)>& mirror = {}) {
  std::array<std::uint8_t, 4096> buffer{};
  const ssize_t got = ::read(master, buffer.data(), buffer.size());
  if (got <= 0) return false;
  port.write(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(got)));
  if (mirror)
    mirror(std::string_view(reinterpret_cast<const char*>(buffer.data()),
                            static_cast<std::size_t>(got)));
  return true;
}

// The caller's Enter may come as CR LF; the terminal turns CR into a new line,
// so the LF after it is dropped rather than doubling the line.
std::string takecallerbytes(platform::Port& port, bool& aftercr, PtyMode mode) {
  std::array<std::uint8_t, 4096> buffer{};
  const std::size_t got = port.read(buffer);
  std::string keys;
  for (std::size_t i = 0; i < got; ++i) {
    const std::uint8_t byte = buffer[i];
    if (mode != PtyMode::Shell || !(aftercr && byte == '\n'))
      keys.push_back(static_cast<char>(byte));
    aftercr = byte == '\r';
  }
  return keys;
}

// Hands the program what it has room for; the rest waits, and so does the
// caller's line meanwhile (a transfer must lose no byte).
void givetoprogram(int master, std::string& pending) {
  while (!pending.empty()) {
    const ssize_t put = ::write(master, pending.data(), pending.size());
    if (put <= 0) return;
    pending.erase(0, static_cast<std::size_t>(put));
  }
}

}  // namespace

PtyOutcome runonpty(Context& ctx, const std::vector<std::string>& argv, PtyMode mode) {
  return runonpty(ctx, PtyProgram{.argv = argv}, mode);
}

PtyOutcome runonpty(Context& ctx, const PtyProgram& what, PtyMode mode) {
  PtyOutcome outcome;
  platform::Port* port = ctx.term.port();
  Pty pty;
  if (port == nullptr) {
    outcome.error = ENOTTY;
    return outcome;
  }
  if (const int error = openpty(pty, mode, port->windowsize()); error != 0) {
    outcome.error = error;
    return outcome;
  }
  ctx.term.flushline();
  // The board's main thread waits for the child meanwhile: the bridge has the screen.
  std::function<void(std::string_view)> mirror;
  if (mode == PtyMode::Door)
    mirror = [&ctx](std::string_view text) {
      ctx.screen.conwrite(text);
      ctx.console->present(false);
    };
  std::atomic<bool> finished{false};
  std::atomic<bool> lost{false};
  std::thread bridge([&] {
    bool aftercr = false;
    std::string pending;
    while (!finished.load()) {
      const short master = static_cast<short>(POLLIN | (pending.empty() ? 0 : POLLOUT));
      const int line = pending.empty() ? port->waitfd() : -1;
      std::array<pollfd, 2> polls{pollfd{pty.master, master, 0}, pollfd{line, POLLIN, 0}};
      ::poll(polls.data(), line >= 0 ? 2 : 1, kBridgePollMs);
      if (!port->carrier()) lost.store(true);
      // One read each way per turn, so a program that writes without pause
      // still hears the caller (a protocol's acknowledgements).
      programtocaller(pty.master, *port, mirror);
      if (pending.empty()) pending = takecallerbytes(*port, aftercr, mode);
      givetoprogram(pty.master, pending);
    }
  });
  platform::ChildProgram program;
  program.argv = what.argv;
  program.terminal = pty.slavename;
  program.directory = what.directory;
  program.environment = what.environment;
  program.errorfile = what.errorfile;
  program.stop = [&lost] { return lost.load() || platform::terminationpending(); };
  const platform::ChildOutcome child = platform::runchild(program);
  finished.store(true);
  bridge.join();
  while (programtocaller(pty.master, *port, mirror)) {
  }
  outcome.started = child.started;
  outcome.error = child.error;
  outcome.exitcode = child.exitcode;
  outcome.hungup = lost.load();
  if (outcome.hungup) ctx.log.printtolog("caller hung up while a program ran\n");
  return outcome;
}

}  // namespace board
