// kaverna: the cave game door. Started by a board with the drop file it wrote;
// plays one game with the caller on the board's line and ends.
#include <csignal>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "kaverna/playsession.h"
#include "kaverna/runtime/doorheap.h"
#include "kaverna/runtime/doorline.h"
#include "kaverna/runtime/doorport.h"
#include "kaverna/runtime/startup.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace {

void printlocal(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

int rundoor(int argc, char** argv, line::GuardedHeap& heap) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  // A caller gone from a socket is seen as lost carrier, not as a signal.
  std::signal(SIGPIPE, SIG_IGN);
  platform::Clock& clock = platform::systemclock();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const kaverna::StartOutcome started = kaverna::doorstartup(args, clock, printlocal);
  if (!started.door) return started.exitcode;
  platform::PortResult opened = kaverna::opendoorport(started.door->session);
  if (!opened) {
    printlocal("ERROR: Can't open COM" + std::to_string(started.door->session.port) + ": " +
               opened.failure().describe() + "\n");
    return kaverna::kExitBadStart;
  }
  const std::unique_ptr<platform::Port> port = std::move(opened).value();
  const kaverna::DoorPortCloser closer(port.get());
  std::unique_ptr<platform::Console> console = platform::Console::open();
  kaverna::DoorLine line(clock, *console, port.get());
  line.startclock(started.door->session.minutesallowed, started.door->startms);
  return kaverna::playsession(line, *started.door, clock, heap);
}

}  // namespace

int main(int argc, char** argv) {
  // Heap damage and running out of memory both unwind to here.
  try {
    line::GuardedHeap heap(kaverna::doorheaphooks(printlocal), kaverna::kDoorHeapCheckEvery);
    return rundoor(argc, argv, heap);
  } catch (const std::bad_alloc&) {
    return kaverna::outofmemoryend(printlocal);
  }
}
