/*
 * Runs small menu commands on the caller's session and the room being read. The version command
 * measures the stack left in its own thread and ends with the buffer check, and the editor command
 * flips one flag bit in the user record held in memory. The operator command asks for a number and
 * stores it through the rooms file.
 */
#include "board/sysop/utilitycommands.h"

#include <pthread.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/messages/roomsfile.h"
#include "board/sysop/buffercheck.h"
#include "board/system/context.h"
#include "board/system/version.h"

namespace board {
namespace {

constexpr int kCurrentSubopItem = 286;
constexpr int kNewSubopItem = 287;
constexpr int kSubopUnchangedItem = 288;
constexpr std::size_t kSubopMax = 4;

// Bytes between the deepest address of this thread's stack and here.
long freestack() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  void* low = nullptr;
  std::size_t size = 0;
  pthread_attr_getstack(&attributes, &low, &size);
  pthread_attr_destroy(&attributes);
  // The stack grows downward, so the distance from its lowest address up to this local is what is
  // still free.
  const char here = 0;
  const auto top = reinterpret_cast<std::uintptr_t>(&here);
  const auto bottom = reinterpret_cast<std::uintptr_t>(low);
  return top > bottom ? static_cast<long>(top - bottom) : 0;
}

}  // namespace

void versioncommand(Context& ctx, const menu::CommandCall&) {
  ctx.term.printboth("%s version %s\n", {kProgramName, kVersion});
  ctx.term.printboth("Stack bytes available: %d\n", {static_cast<int>(freestack())});
  ctx.term.printboth("\n");
  buffercheck(ctx);
}

void editortogglecommand(Context& ctx, const menu::CommandCall&) {
  std::uint16_t& flags = ctx.user.record.flags;
  flags ^= kFlagFullScreenEditor;
  const bool full = (flags & kFlagFullScreenEditor) != 0;
  ctx.term.printboth("Editor = %s\n\n", {full ? "Full Screen Editor" : "Line Editor"});
}

void sysopsetsubopcommand(Context& ctx, const menu::CommandCall&) {
  const std::size_t room = ctx.reading.room.slot();
  // The room list may not cover the current slot; every index below relies on this check.
  if (room >= ctx.system.board.rooms.size()) return;
  ctx.term.printtext(kCurrentSubopItem, {static_cast<int>(ctx.system.board.rooms[room].subop)});
  const std::string typed = ctx.term.prompt(ctx.texts.itemtext(kNewSubopItem), kSubopMax);
  if (typed.empty()) {
    ctx.term.printtext(kSubopUnchangedItem);
    return;
  }
  const auto subop = static_cast<std::int16_t>(std::atoi(typed.c_str()));
  // The new number is set after the rooms are read for update, and the same open stream is handed
  // on for the write. If the open fails, nothing changes.
  if (line::TrackedStream stream = ctx.system.readrooms(FileMode::Update)) {
    ctx.system.board.rooms[room].subop = subop;
    ctx.system.writerooms(std::move(stream));
  }
}

void setemulationcommand(Context&, const menu::CommandCall&) {}

}  // namespace board
