// setnewscan: the caller chooses how many of the newest messages count as new.

#include "board/messages/roomaccess.h"
#include "board/messages/roomcommands.h"
#include "board/messages/roomnumbers.h"
#include "board/messages/typednumber.h"
#include "board/system/context.h"

namespace board {

namespace {

constexpr int kBadCountItem = 193;
constexpr std::size_t kCountAnswerMax = 8;

// Writes the pointer to the user record and to the copy kept for this call, so the two agree.
void setpointer(Context& ctx, RoomNumber room, MessageNumber number) {
  ctx.user.record.lastread[room.slot()] = number;
  ctx.reading.callpointers[room.slot()] = number;
}

}  // namespace

void setnewscancommand(Context& ctx, const CommandCall& call) {
  const MessageList& list = ctx.system.board.messages;
  const int total = list.count();
  std::optional<int> count = typednumber(call.first);
  if (!count) {
    // The mask keeps the difference right when the top has wrapped round below the mark.
    const int sincelastcall = (list.msgstacktop - ctx.user.record.newscanmark) & kSlotMask;
    ctx.term.printboth(
        "Total messages: %d\nUnread messages: %d\nNew messages since your last call: %d\n"
        "Enter the number of messages you want to be new: ",
        {total, basenewcount(ctx), sincelastcall});
    const std::string answer = ctx.term.inputline(kCountAnswerMax);
    // An empty or unreadable answer becomes -1, which the range test below turns into the error
    // text.
    count = answer.empty() ? -1 : typednumber(answer).value_or(-1);
  }
  // Zero means everything is read: each pointer goes one past its room's highest number, found in
  // one scan.
  if (*count == 0) {
    ctx.user.record.newscanmark = static_cast<std::int16_t>(list.msgstacktop);
    ctx.user.record.newscanmark2 = static_cast<std::int16_t>(ctx.reading.logontop);
    const auto bounds = allroombounds(list);
    for (RoomNumber room{1}; room <= RoomNumber{kLastReachableRoom}; ++room)
      setpointer(ctx, room, numberafter(bounds[room.slot()].highest));
    return;
  }
  if (*count < 0 || *count > total) {
    ctx.term.printtext(kBadCountItem);
    return;
  }
  // With the top at slot 40, a count of 5 gives slot 35. Each room's pointer then goes to its
  // first undeleted message from there on, or past its highest when there is none. The range test
  // above keeps the slot from falling below the list's bottom.
  const std::int32_t slot = (list.msgstacktop - *count) & kSlotMask;
  ctx.user.record.newscanmark = static_cast<std::int16_t>(slot);
  ctx.user.record.newscanmark2 = static_cast<std::int16_t>(slot);
  for (RoomNumber room{1}; room <= RoomNumber{kLastReachableRoom}; ++room)
    setpointer(ctx, room, firstatorafter(list, room, slot));
}

}  // namespace board
