#include "platform/streampair.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ptybridge.h"
#include "platform/spawn.h"

namespace platform {
namespace {

// A transfer's sender writes its closing bytes (ZMODEM's "OO"), flushes its
// terminal and ends at once; the receiver at the caller's end waits for those
// bytes, so every one must reach the line. Repeated, since a lost tail is a
// matter of timing.
TEST(StreamPairTest, WhatAChildWroteLastReachesTheCallerThoughItFlushesItsOutput) {
  const std::string tail(3000, 'O');
  const std::string script =
      "import sys, termios\n"
      "sys.stdout.write(sys.argv[1]); sys.stdout.flush()\n"
      "try: termios.tcflush(1, termios.TCIOFLUSH)\n"
      "except termios.error: pass\n";
  for (int run = 0; run < 10; ++run) {
    auto [port, peer] = makememorypair();
    peer->setcarrier(true);
    auto stream = StreamPair::open();
    ASSERT_TRUE(stream) << stream.failure().describe();
    PtyBridge bridge(*stream, *port, {});
    ChildProgram program;
    program.argv = {"python3", "-c", script, tail};
    program.streamfd = stream->childfd();
    const ChildOutcome child = runchild(program);
    bridge.finish();
    ASSERT_TRUE(child.started) << child.error;
    ASSERT_EQ(child.exitcode, 0);
    ASSERT_EQ(peer->take(), tail) << "run " << run;
  }
}

// The caller's bytes reach the child unchanged (a raw line, no terminal).
TEST(StreamPairTest, TheCallersBytesReachTheChildUnchanged) {
  auto [port, peer] = makememorypair();
  peer->setcarrier(true);
  auto stream = StreamPair::open();
  ASSERT_TRUE(stream) << stream.failure().describe();
  const std::string bytes("\r\n\xff\x11\x13\x03\x1a\0 end", 12);
  peer->send(bytes);
  PtyBridge bridge(*stream, *port, {});
  ChildProgram program;
  // Echoes 12 bytes back, then ends.
  program.argv = {"head", "-c", "12"};
  program.streamfd = stream->childfd();
  const ChildOutcome child = runchild(program);
  bridge.finish();
  ASSERT_TRUE(child.started) << child.error;
  EXPECT_EQ(peer->take(), bytes);
}

}  // namespace
}  // namespace platform
