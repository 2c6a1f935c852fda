// Joins a pseudo-terminal to the caller's line on a thread of its own while
// the board waits for the child: what the caller types goes to the child,
// what the child writes goes to the caller (the port does any telnet framing),
// and the terminal takes on every new size of the caller's window.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/pseudoterminal.h"
#include "platform/serial.h"

namespace platform {

// How the caller's Enter reaches the child: a cooked terminal turns CR into a
// new line already, so the LF of a CR LF is dropped rather than doubling it.
enum class EnterKey { AsSent, DropLfAfterCr };

struct PtyBridgeOptions {
  EnterKey enter = EnterKey::AsSent;
  // Sees every byte the child wrote (the local screen's copy of a door).
  // Runs on the bridge's thread until finish(), then on the caller's.
  std::function<void(std::string_view)> mirror;
};

class PtyBridge {
 public:
  PtyBridge(PseudoTerminal& pty, Port& port, PtyBridgeOptions options);
  PtyBridge(const PtyBridge&) = delete;
  PtyBridge& operator=(const PtyBridge&) = delete;
  ~PtyBridge() { finish(); }

  // The carrier dropped while the bridge ran; safe to ask from any thread.
  bool carrierlost() const { return lost_.load(); }
  // Once the child has ended: stops the thread and passes on what the child
  // left behind, its very last bytes included.
  void finish();

 private:
  void run();
  bool childtocaller();
  void callertochild();
  void followwindow();

  PseudoTerminal& pty_;
  Port& port_;
  PtyBridgeOptions options_;
  bool aftercr_ = false;
  WindowSize window_;    // the size the terminal was last given
  std::string pending_;  // the caller's bytes the child has not taken yet
  std::atomic<bool> stopping_{false};
  std::atomic<bool> lost_{false};
  std::thread thread_;
};

}  // namespace platform
