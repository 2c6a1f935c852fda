/*
 * Builds a small seccomp filter that turns terminal output flushes into calls that do nothing, and
 * runs a callback on a thread carrying it. A filter binds the thread that installs it and whatever
 * that thread starts, so a short-lived thread keeps it off the caller's own.
 */
#include "platform/keepoutput.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <cstddef>
#include <thread>

namespace platform {
namespace {

#if defined(__x86_64__)
constexpr unsigned kNativeArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kNativeArch = AUDIT_ARCH_AARCH64;
#else
// Zero marks a machine the filter has no number for; installguard then gives up before installing
// anything.
constexpr unsigned kNativeArch = 0;
#endif

constexpr unsigned field(std::size_t offset) {
  return static_cast<unsigned>(offset);
}

// ioctl(fd, TCFLSH, TCOFLUSH or TCIOFLUSH) succeeds without doing anything;
// a flush of input only and every other call go through.
bool installguard() {
  if (kNativeArch == 0) return false;
  constexpr unsigned kArch = field(offsetof(seccomp_data, arch));
  constexpr unsigned kCall = field(offsetof(seccomp_data, nr));
  constexpr unsigned kRequest = field(offsetof(seccomp_data, args[1]));
  constexpr unsigned kQueue = field(offsetof(seccomp_data, args[2]));
  // Jump counts start from the next instruction: 6, 4 and 2 all land on ALLOW, and any queue but
  // TCIFLUSH skips that one to reach ERRNO 0, which makes the call return 0 without running. The
  // architecture is tested first because call numbers differ between architectures.
  sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArch),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kNativeArch, 0, 6),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kCall),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_ioctl, 0, 4),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kRequest),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, TCFLSH, 0, 2),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kQueue),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, TCIFLUSH, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | 0),
  };
  sock_fprog filter{static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
  // Needed to install a filter without privileges; the child may not gain any.
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  return ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
}

}  // namespace

void startkeepingoutput(const std::function<void()>& start) {
  // The join below keeps start alive for as long as the thread uses it, so a reference is enough.
  std::thread guarded([&start] {
    installguard();
    start();
  });
  guarded.join();
}

}  // namespace platform
