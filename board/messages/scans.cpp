// Scans over several rooms: gotonew, ungotonew and global.
#include "board/messages/posting.h"
#include "board/messages/reading.h"
#include "board/messages/roomaccess.h"
#include "board/messages/roomcommands.h"
#include "board/messages/roommoves.h"
#include "board/messages/roomnumbers.h"
#include "board/system/context.h"

namespace board {

namespace {

constexpr int kEmptyRoomNoteItem = 166;
constexpr int kGlobalPromptItem = 167;
constexpr int kGlobalReplyItem = 168;
constexpr int kGlobalStopItem = 169;
constexpr int kCtrlA = 1;

// Works from the cached bounds, so the room must have been entered or refreshed first.
bool hasnew(const Context& ctx) {
  return newcount(ctx, ctx.reading.room, {ctx.reading.lowest, ctx.reading.highest}) > 0;
}

// Steps one way until a room with new messages; at the end of the floor the
// other way, which ends in the floor's first room.
void stepuntilnew(Context& ctx, bool (*first)(Context&), bool (*second)(Context&)) {
  refreshroom(ctx);
  // The starting room is not tested: a step is taken before the first look.
  while (first(ctx))
    if (hasnew(ctx)) return;
  // Runs without a test for new messages until no step is left. For ungotonew both directions are
  // down, so this stops at once.
  while (second(ctx)) {
  }
}

enum class AfterRoom { Next, Stop };

AfterRoom askafterroom(Context& ctx) {
  const std::string& name = ctx.system.board.rooms[ctx.reading.room.slot()].name;
  ctx.term.printboth("%.2d-%s\n", {shownnumber(ctx, ctx.reading.room), name});
  ctx.term.printtext(kGlobalPromptItem);
  for (;;) {
    const int key = ctx.term.getkey();
    // Checked before the key is looked at, so a lost call cannot keep the loop waiting.
    if (ctx.term.callended()) return AfterRoom::Stop;
    switch (key) {
      case kCtrlA:
      case 'P':
      case 'p':
        // Continues the key loop, not the switch: these keys print nothing and wait for another
        // one.
        continue;
      case 'A':
      case 'a':
      case 'Q':
      case 'q':
      case 'S':
      case 's':
        ctx.term.printtext(kGlobalStopItem);
        return AfterRoom::Stop;
      case 'E':
      case 'e':
        ctx.term.printtext(kGlobalReplyItem);
        post(ctx, "msg\\p");
        return AfterRoom::Next;
      // Any other key means go on to the next room.
      default:
        ctx.term.printboth("\n\n");
        return AfterRoom::Next;
    }
  }
}

}  // namespace

void gotonewcommand(Context& ctx, const CommandCall&) {
  stepuntilnew(ctx, roomup, roomdown);
}

void ungotonewcommand(Context& ctx, const CommandCall&) {
  stepuntilnew(ctx, roomdown, roomdown);
}

void globalcommand(Context& ctx, const CommandCall&) {
  bool lasthadnew = false;
  // The body runs before the first step, so the room the caller is in is scanned too.
  do {
    if (ctx.term.callended()) return;
    refreshroom(ctx);
    const std::string& name = ctx.system.board.rooms[ctx.reading.room.slot()].name;
    const int shown = shownnumber(ctx, ctx.reading.room);
    if (ctx.reading.lowest == kNoMessage)
      ctx.term.printboth("%.2d-%-26.25s[%s]\n",
                         {shown, name, ctx.texts.itemtext(kEmptyRoomNoteItem)});
    else
      ctx.term.printboth("%.2d-%-26.25s[%d-%d]\n",
                         {shown, name, ctx.reading.lowest.value(), ctx.reading.highest.value()});
    lasthadnew = hasnew(ctx);
    // In a do loop, continue jumps to the condition, so roomup still moves on to the next room.
    if (!lasthadnew) continue;
    ctx.term.printboth("\n");
    if (readnew(ctx) == kReadAborted) return;
    if (askafterroom(ctx) == AfterRoom::Stop) return;
  } while (roomup(ctx));
  // Rooms without new messages print a single line each; the blank line closes such a run when the
  // last room was one of them.
  if (!lasthadnew) ctx.term.printboth("\n");
}

}  // namespace board
