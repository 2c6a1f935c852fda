/*
 * Carries the caller's last-read positions from the user record into ctx.reading and back. In
 * between, reading and posting move only the call's copy, so the record gets the new positions
 * when storereadingpositions runs.
 */
#include "board/messages/readingcall.h"

#include <vector>

#include "board/messages/roomaccess.h"
#include "board/messages/roomnumbers.h"
#include "board/system/context.h"
#include "board/users/readingpositions.h"

namespace board {

void startreading(Context& ctx) {
  const MessageList& list = ctx.system.board.messages;
  const auto bounds = allroombounds(list);
  std::vector<RoomMessages> rooms(bounds.size());
  for (std::size_t room = 0; room < bounds.size(); ++room)
    rooms[room] = {bounds[room].lowest, bounds[room].highest};
  // Must come before the copy below, or the call would work with positions not yet aligned.
  alignreadingpositions(ctx.user.record,
                        MessageBaseState{list.msgstacktop, list.msgstackbottom, rooms});
  ctx.reading.callpointers = ctx.user.record.lastread;
  ctx.reading.lastreloadms = 0;
  ctx.reading.visitedfloors.clear();
  ctx.reading.logontop = list.msgstacktop;
  ctx.reading.started = true;
  gotofloor(ctx, 0);
}

void storereadingpositions(Context& ctx) {
  // Without startreading the call's pointers are still empty and would overwrite the record's.
  if (!ctx.reading.started) return;
  for (int room = 1; room <= kLastReachableRoom; ++room)
    ctx.user.record.lastread[static_cast<std::size_t>(room)] =
        ctx.reading.callpointers[static_cast<std::size_t>(room)];
}

}  // namespace board
