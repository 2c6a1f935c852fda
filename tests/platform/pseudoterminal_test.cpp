#include "platform/pseudoterminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/ptybridge.h"
#include "platform/spawn.h"

namespace platform {
namespace {

// Runs argv on a fresh terminal joined to an in-memory caller, who sends keys
// once the child printed cue and hangs up once until shows; what the caller saw.
std::string callthrough(const std::vector<std::string>& argv, TerminalMode mode, WindowSize size,
                        const std::string& cue, const std::string& keys, const std::string& until) {
  // Named, not a structured binding: clang before 16 cannot capture those in a lambda.
  auto memorypair = makememorypair();
  auto& port = memorypair.first;
  auto& peer = memorypair.second;
  peer->setcarrier(true);
  auto pty = PseudoTerminal::open(size, mode);
  EXPECT_TRUE(pty) << pty.failure().describe();
  if (!pty) return {};
  PtyBridge bridge(*pty, *port, {});
  std::string seen;
  std::thread caller([&] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool typed = keys.empty();
    while (std::chrono::steady_clock::now() < end) {
      seen += peer->takewait(1, 100);
      if (!typed && seen.find(cue) != std::string::npos) {
        peer->send(keys);
        typed = true;
      }
      if (typed && seen.find(until) != std::string::npos) break;
    }
    peer->setcarrier(false);
  });
  ChildProgram program;
  program.argv = argv;
  program.terminal = pty->childterminal();
  program.stop = [&bridge] { return bridge.carrierlost(); };
  const ChildOutcome child = runchild(program);
  caller.join();
  bridge.finish();
  EXPECT_TRUE(child.started) << child.error;
  return seen;
}

TEST(PseudoTerminalTest, TheChildSeesTheCallersWindowOr80x24) {
  const std::vector<std::string> stty = {"sh", "-c", "stty size; echo done"};
  EXPECT_NE(callthrough(stty, TerminalMode::Cooked, {132, 50}, "", "", "done").find("50 132"),
            std::string::npos);
  EXPECT_NE(callthrough(stty, TerminalMode::Cooked, {}, "", "", "done").find("24 80"),
            std::string::npos);
}

// The caller resizes the window while the child runs: the child hears of it
// (SIGWINCH) and its terminal has the new size.
TEST(PseudoTerminalTest, TheTerminalFollowsTheCallersWindow) {
  // Named, not bound: the caller's thread captures the peer.
  auto pair = makememorypair();
  std::unique_ptr<Port>& port = pair.first;
  std::unique_ptr<MemoryPeer>& peer = pair.second;
  peer->setcarrier(true);
  peer->setwindowsize({100, 40});
  auto pty = PseudoTerminal::open(port->windowsize(), TerminalMode::Raw);
  ASSERT_TRUE(pty) << pty.failure().describe();
  PtyBridge bridge(*pty, *port, {});
  std::string seen;
  std::thread caller([&] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool resized = false;
    while (std::chrono::steady_clock::now() < end) {
      seen += peer->takewait(1, 100);
      if (!resized && seen.find("ready 40 100") != std::string::npos) {
        peer->setwindowsize({132, 50});
        resized = true;
      }
      if (seen.find("moved 50 132") != std::string::npos) break;
    }
    peer->setcarrier(false);
  });
  ChildProgram program;
  program.argv = {"sh", "-c",
                  "trap 'echo moved $(stty size)' WINCH; echo ready $(stty size); "
                  "while :; do sleep 0.05; done"};
  program.terminal = pty->childterminal();
  program.stop = [&bridge] { return bridge.carrierlost(); };
  const ChildOutcome child = runchild(program);
  caller.join();
  bridge.finish();
  EXPECT_TRUE(child.started) << child.error;
  EXPECT_NE(seen.find("moved 50 132"), std::string::npos) << seen;
}

// A transfer protocol on a raw terminal needs every byte both ways unchanged.
TEST(PseudoTerminalTest, ARawTerminalPassesEveryByteBothWays) {
  const std::string bytes("\r\n\xff\x01\x7f\x1a\0 end", 11);
  const std::string seen = callthrough({"sh", "-c", "echo ready; exec cat"}, TerminalMode::Raw, {},
                                       "ready", bytes, "end");
  EXPECT_NE(seen.find(bytes), std::string::npos) << testing::PrintToString(seen);
}

// A protocol writes its last bytes, waits for them to be "sent" and flushes
// its terminal before it exits (lrzsz's sz ends so): on a pseudo-terminal the
// wait does not wait, yet the bytes must still reach the caller.
TEST(PseudoTerminalTest, TheChildsLastBytesReachTheCallerAfterItExits) {
  const std::string script =
      "import os, termios\n"
      "os.write(1, bytes(20000) + b'OO')\n"
      "termios.tcdrain(1)\n"
      "termios.tcflush(1, termios.TCIOFLUSH)\n";
  for (int round = 0; round < 5; ++round) {
    auto [port, peer] = makememorypair();
    peer->setcarrier(true);
    auto pty = PseudoTerminal::open({}, TerminalMode::Raw);
    ASSERT_TRUE(pty) << pty.failure().describe();
    PtyBridge bridge(*pty, *port, {});
    ChildProgram program;
    program.argv = {"python3", "-c", script};
    program.terminal = pty->childterminal();
    program.keepoutput = true;
    ASSERT_TRUE(runchild(program).started);
    bridge.finish();
    const std::string seen = peer->take();
    ASSERT_EQ(seen.size(), 20002u) << "round " << round;
    EXPECT_EQ(seen.substr(seen.size() - 2), "OO") << "round " << round;
  }
}

TEST(PseudoTerminalTest, BothSidesCloseWithTheObject) {
  int master = -1;
  {
    auto pty = PseudoTerminal::open({}, TerminalMode::Raw);
    ASSERT_TRUE(pty) << pty.failure().describe();
    PseudoTerminal moved = std::move(pty.value());
    master = moved.waitfd();
    ASSERT_GE(::fcntl(master, F_GETFD), 0);
  }
  EXPECT_EQ(::fcntl(master, F_GETFD), -1);
}

}  // namespace
}  // namespace platform
