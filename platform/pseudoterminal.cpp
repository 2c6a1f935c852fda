/*
 * Opens a pseudo-terminal pair and moves bytes over its master side without blocking. open must
 * get through grantpt and unlockpt before the child's side can be opened by name. read and write
 * return 0 both for no progress and for errors, so the end shows only in ended_, which read sets.
 */
#include "platform/pseudoterminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace platform {

Result<PseudoTerminal> PseudoTerminal::open(WindowSize size, TerminalMode mode) {
  PseudoTerminal pty;
  pty.master_.reset(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!pty.master_) return Failure::fromerrno("posix_openpt");
  if (::grantpt(pty.master_.get()) != 0) return Failure::fromerrno("grantpt");
  if (::unlockpt(pty.master_.get()) != 0) return Failure::fromerrno("unlockpt");
  std::array<char, 128> name{};
  if (::ptsname_r(pty.master_.get(), name.data(), name.size()) != 0)
    return Failure::fromerrno("ptsname");
  pty.childname_ = name.data();
  // O_NOCTTY keeps the terminal from becoming the board's own controlling terminal.
  pty.child_.reset(::open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!pty.child_) return Failure::fromerrno("open");
  const int flags = ::fcntl(pty.master_.get(), F_GETFL);
  if (flags < 0 || ::fcntl(pty.master_.get(), F_SETFL, flags | O_NONBLOCK) != 0)
    return Failure::fromerrno("fcntl");
  // The settings belong to the terminal and not to this descriptor, so they still hold when the
  // child opens it by name.
  if (mode == TerminalMode::Raw) {
    termios raw{};
    if (::tcgetattr(pty.child_.get(), &raw) == 0) {
      ::cfmakeraw(&raw);
      ::tcsetattr(pty.child_.get(), TCSANOW, &raw);
    }
  }
  if (Status sized = pty.resize(size); !sized) return sized.failure();
  return pty;
}

std::size_t PseudoTerminal::read(std::span<std::uint8_t> out) {
  // An empty master fails with EAGAIN, which leaves ended_ alone and returns 0.
  const ssize_t got = ::read(master_.get(), out.data(), out.size());
  // The master reads EIO once the child's side is closed everywhere and empty.
  if (got < 0 && errno == EIO) ended_ = true;
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::size_t PseudoTerminal::write(std::span<const std::uint8_t> bytes) {
  const ssize_t put = ::write(master_.get(), bytes.data(), bytes.size());
  return put > 0 ? static_cast<std::size_t>(put) : 0;
}

Status PseudoTerminal::resize(WindowSize size) {
  winsize window{};
  // Each dimension falls back by itself: 0 rows and 132 columns give 24x132.
  window.ws_row = static_cast<unsigned short>(size.rows > 0 ? size.rows : 24);
  window.ws_col = static_cast<unsigned short>(size.columns > 0 ? size.columns : 80);
  if (::ioctl(master_.get(), TIOCSWINSZ, &window) != 0) return Failure::fromerrno("TIOCSWINSZ");
  return {};
}

}  // namespace platform
