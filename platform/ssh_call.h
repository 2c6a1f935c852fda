// One caller on the SSH line, answered on a thread of its own: the key
// exchange, any login (the board's logon is the check), one session channel
// with a terminal and a shell, and then the channel's bytes moved unchanged to
// and from a local socket that the modem treats as the call. Exec, subsystems,
// forwarding, agents, X11 and further channels are refused.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/serial.h"
#include "platform/uniquefd.h"

namespace platform {

class SshServer;

class SshCall {
 public:
  enum class State { Negotiating, Open, Failed };

  // Takes the caller's socket; the negotiation starts at once. With a busy
  // text the caller is one no node can take: its client is shown the text in
  // the session it opens (and given it as the reason of the disconnect), and
  // the call never opens for the modem.
  SshCall(std::shared_ptr<SshServer> server, UniqueFd callerfd,
          std::optional<std::string> busytext = std::nullopt);
  // Ended with the modem's end already closed, the caller still gets what was
  // sent on it; the session then closes.
  ~SshCall();
  SshCall(const SshCall&) = delete;
  SshCall& operator=(const SshCall&) = delete;

  // Readable when the state or the window size moved; seen() settles it.
  int notifyfd() const { return notifyfd_.get(); }
  void seen();
  State state() const { return state_.load(); }
  // The session is over and its thread done; the object goes without waiting.
  bool ended() const { return finished_.load(); }
  // The modem's end of the call, once the state is Open; empty after the first take.
  UniqueFd takemodemend();
  WindowSize windowsize() const { return {columns_.load(), rows_.load()}; }
  // The terminal type its pty request named (TERM); empty without one.
  std::string terminal() const;

  // Thread side, reached from libssh's callbacks.
  struct Session;

 private:
  void run();
  void notify();

  std::shared_ptr<SshServer> server_;
  const std::optional<std::string> busytext_;
  // Held bare: the session owns it once the thread has started.
  int callerfd_ = -1;
  UniqueFd modemend_;
  UniqueFd lineend_;
  UniqueFd notifyfd_;
  UniqueFd stopfd_;
  std::atomic<State> state_{State::Negotiating};
  std::atomic<bool> finished_{false};
  std::atomic<int> columns_{0};
  std::atomic<int> rows_{0};
  mutable std::mutex lock_;  // the terminal type, and the caller's socket against its close
  std::condition_variable done_;
  std::string terminal_;
  std::thread thread_;
};

}  // namespace platform
