#include "board/doors/childline.h"

#include "board/callwait/statusbar.h"
#include "board/system/context.h"

namespace board {
namespace {

constexpr std::int64_t kDrainMs = 8000;

// The board's buffers are whole before and after a child; a damaged heap ends the program.
void checkheap(Context& ctx) {
  const int damaged = ctx.heap.check();
  if (damaged == 0) return;
  ctx.term.printlocal("\nCRITICAL ERROR: Memory corrupted\n   _heapset() = %d\n", {damaged});
  ctx.log.printtolog("CRITICAL ERROR: Memory corrupted\n   _heapset() = %d\n", {damaged});
  ctx.outofmemory();
}

}  // namespace

ChildLine closeforchild(Context& ctx) {
  checkheap(ctx);
  ChildLine held;
  ctx.term.flushlocal();
  ctx.term.setport(nullptr);
  if (ctx.port && !ctx.term.locallogon()) {
    ctx.port->drain(kDrainMs);
    held.lent = ctx.port->lend();
  }
  // The child writes to the terminal itself, as a door writes to the screen on DOS.
  if (ctx.console) ctx.console->suspend();
  return held;
}

void reopenafterchild(Context& ctx, ChildLine& held) {
  if (ctx.console) ctx.console->resume();
  if (ctx.port && !ctx.term.locallogon()) {
    ctx.port->takeback();
    // Keys typed into a child that never read them are not menu keys.
    ctx.port->flushrx();
    ctx.term.droppendingkey();
  }
  if (ctx.port) ctx.term.setport(ctx.port.get());
  checkheap(ctx);
  statusbar(ctx);
  if (!held.directory.restore()) ctx.term.printlocal("Could not return to the board's directory\n");
}

std::vector<std::string> childlineenvironment(NodeNumber node, const platform::LentLine& lent) {
  if (lent.fd < 0) return {};
  return {"QAR_COM" + std::to_string(node.value()) + "=" + std::to_string(lent.fd) +
          (lent.telnet ? ":telnet" : "")};
}

}  // namespace board
