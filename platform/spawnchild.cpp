// Running a child program and waiting for it while the caller's line is
// watched, so that a hung door never holds a node after the caller left.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keepoutput.h"
#include "platform/spawn.h"
#include "platform/uniquefd.h"

extern char** environ;

namespace platform {
namespace {

constexpr int kPollWithoutPidfdMs = 100;
constexpr int kStopLookMs = 250;  // a signal may reach another thread and leave poll asleep

std::int64_t nowms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The inherited environment with the program's own entries set over it.
std::vector<std::string> childenvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  auto named = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const std::string_view entry(*e);
    bool replaced = false;
    for (const std::string& mine : extra) replaced = replaced || named(mine) == named(entry);
    if (!replaced) env.emplace_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& text : texts) out.push_back(text.data());
  out.push_back(nullptr);
  return out;
}

// The controlling terminal goes to the child's group while it runs, so a door
// that reads the local keyboard is not stopped for it; only when the board
// has the terminal in the foreground itself.
bool terminalforeground() {
  return ::isatty(STDIN_FILENO) && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
}

void giveterminal(pid_t group) {
  // The board is in the background when it takes the terminal back.
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &ttou, &old);
  ::tcsetpgrp(STDIN_FILENO, group);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// Reaps what has ended of the group (orphans come to the board, their subreaper).
void reapgroup(pid_t group) {
  while (::waitpid(-group, nullptr, WNOHANG) > 0) {
  }
}

bool groupalive(pid_t group) {
  reapgroup(group);
  return ::kill(-group, 0) == 0;
}

// The child's first process is gone; whatever it started in its group goes
// too: SIGHUP (unless sent already), SIGKILL when killat comes.
void endgroup(pid_t group, std::int64_t killat, bool hupsent) {
  if (!groupalive(group)) return;
  if (!hupsent) ::kill(-group, SIGHUP);
  constexpr int kLookMs = 20;
  while (groupalive(group) && nowms() < killat) ::poll(nullptr, 0, kLookMs);
  if (!groupalive(group)) return;
  ::kill(-group, SIGKILL);
  for (int i = 0; i < 50 && groupalive(group); ++i) ::poll(nullptr, 0, kLookMs);
}

int exitcodeof(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 0;
}

// Waits for the child; a hang-up on watchfd ends its group.
int waitwatching(pid_t pid, const ChildProgram& program, bool& hungup) {
  const UniqueFd pidfdowner(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  const int pidfd = pidfdowner.get();
  std::int64_t killat = -1;
  bool killed = false;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    std::vector<pollfd> polls;
    if (pidfd >= 0) polls.push_back(pollfd{pidfd, POLLIN, 0});
    if (program.watchfd >= 0 && !hungup) polls.push_back(pollfd{program.watchfd, POLLRDHUP, 0});
    int timeout = pidfd >= 0 ? -1 : kPollWithoutPidfdMs;
    if (killat >= 0 && !killed) {
      const auto left = static_cast<int>(std::max<std::int64_t>(killat - nowms(), 0));
      timeout = timeout < 0 ? left : std::min(timeout, left);
    }
    if (program.stop && killat < 0)
      timeout = timeout < 0 ? kStopLookMs : std::min(timeout, kStopLookMs);
    ::poll(polls.data(), polls.size(), timeout);
    bool end = false;
    for (const pollfd& p : polls) {
      if (p.fd != program.watchfd || !(p.revents & (POLLHUP | POLLERR | POLLRDHUP | POLLNVAL)))
        continue;
      hungup = true;
      end = true;
    }
    if (killat < 0 && (end || (program.stop && program.stop()))) {
      ::kill(-pid, SIGHUP);
      killat = nowms() + program.grace_ms;
    }
    if (killat >= 0 && !killed && nowms() >= killat) {
      ::kill(-pid, SIGKILL);
      killed = true;
    }
  }
  endgroup(pid, killat >= 0 ? killat : nowms() + program.grace_ms, killat >= 0);
  return exitcodeof(status);
}

}  // namespace

ChildOutcome runchild(const ChildProgram& program) {
  ChildOutcome outcome;
  if (program.argv.empty() || program.argv[0].empty()) {
    outcome.error = ENOENT;
    return outcome;
  }
  std::vector<std::string> args = program.argv;
  std::vector<std::string> env = childenvironment(program.environment);
  std::vector<char*> argv = pointers(args);
  std::vector<char*> envp = pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The same number again clears close-on-exec for the child only.
  if (program.inheritfd >= 0)
    posix_spawn_file_actions_adddup2(&actions, program.inheritfd, program.inheritfd);
  const bool ownterminal = !program.terminal.empty();
  if (ownterminal) {
    // Opened after the new session starts, so it becomes the controlling terminal.
    posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, program.terminal.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
    if (program.errorfile.empty())
      posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
    else
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, program.errorfile.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
  } else if (!program.outputfile.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, program.outputfile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  if (!program.directory.empty())
    posix_spawn_file_actions_addchdir_np(&actions, program.directory.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  // A session leader is its group's leader already.
  const short groupflag = ownterminal ? POSIX_SPAWN_SETSID : POSIX_SPAWN_SETPGROUP;
  posix_spawnattr_setflags(
      &attributes, static_cast<short>(groupflag | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));

  std::cout.flush();
  std::fflush(nullptr);
  const bool foreground = !ownterminal && terminalforeground();
  pid_t pid = -1;
  int started = 0;
  const auto start = [&] {
    started = program.searchpath
                  ? posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data())
                  : posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  };
  if (program.keepoutput)
    startkeepingoutput(start);
  else
    start();
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (started != 0) {
    outcome.error = started;
    return outcome;
  }
  outcome.started = true;
  // Processes the child leaves behind come back to the board, which ends them with the group.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  if (foreground) giveterminal(pid);
  outcome.exitcode = waitwatching(pid, program, outcome.hungup);
  if (foreground) giveterminal(::getpgrp());
  return outcome;
}

}  // namespace platform
