// sysopmovemessage: a message leaves its room for another one.
#include <cerrno>

#include "board/messages/findentry.h"
#include "board/messages/messagepath.h"
#include "board/messages/roomaccess.h"
#include "board/messages/roomcommands.h"
#include "board/messages/roomnumbers.h"
#include "board/messages/storemessage.h"
#include "board/messages/typednumber.h"
#include "board/system/context.h"
#include "platform/dosfile.h"

namespace board {

namespace {

constexpr int kMoveEmptyItem = 272;
constexpr int kMoveWhichItem = 273;
constexpr int kMoveOutsideItem = 274;
constexpr int kMoveTargetItem = 275;
constexpr int kMoveFloorItem = 276;
constexpr int kMoveBadFloorItem = 277;
constexpr int kMoveRoomItem = 278;
constexpr int kMoveBadRoomItem = 279;
constexpr int kMoveNoSuchRoomItem = 280;
constexpr int kMoveNotFoundItem = 281;
constexpr int kMoveFailedItem = 282;

// The target room asked floor first, then room within it; no room when refused.
RoomNumber asktarget(Context& ctx) {
  ctx.term.printtext(kMoveTargetItem);
  const auto floor = typednumber(ctx.term.prompt(ctx.texts.itemtext(kMoveFloorItem), 2));
  // Floors count from 0, so kFloors itself is already out of range.
  if (!floor || *floor < 0 || *floor >= kFloors) {
    ctx.term.printtext(kMoveBadFloorItem);
    return kNoRoom;
  }
  const FloorRange range = floorrange(*floor);
  const auto room = typednumber(ctx.term.prompt(ctx.texts.itemtext(kMoveRoomItem), 3));
  // The room is typed as its place on the floor, from 1 to the floor's count, not as the
  // board-wide number.
  if (!room || *room < 1 || *room > range.count()) {
    ctx.term.printtext(kMoveBadRoomItem);
    return kNoRoom;
  }
  return roomshownas(range.first, *room);
}

}  // namespace

// Settles the message number first, then the target room. No entry is made before storemessage, so
// a refusal up to that point leaves the message where it was.
void sysopmovemessagecommand(Context& ctx, const CommandCall& call) {
  refreshroom(ctx);
  if (ctx.reading.lowest == kNoMessage) {
    ctx.term.printtext(kMoveEmptyItem);
    return;
  }
  std::string text(call.first);
  if (text.empty()) text = ctx.term.prompt(ctx.texts.itemtext(kMoveWhichItem), 6);
  const auto typed = typednumber(text);
  if (!typed) return;
  if (*typed < ctx.reading.lowest.value() || *typed > ctx.reading.highest.value()) {
    ctx.term.printtext(kMoveOutsideItem);
    return;
  }
  const MessageNumber number{*typed};
  RoomNumber target = kNoRoom;
  if (!call.second.empty()) {
    // Here the room is the board-wide number. Text that is no number becomes 0, which the range
    // check below refuses.
    target = RoomNumber{typednumber(call.second).value_or(0)};
  } else {
    target = asktarget(ctx);
    if (target == kNoRoom) return;
  }
  if (target < RoomNumber{1} || target > RoomNumber{kLastReachableRoom}) {
    ctx.term.printtext(kMoveNoSuchRoomItem);
    return;
  }
  // Lying between the room's lowest and highest number does not prove that an entry exists, so it
  // is looked up.
  const auto entry = findentrycopy(ctx.system.board.messages, ctx.reading.room, number);
  if (!entry) {
    ctx.term.printtext(kMoveNotFoundItem);
    return;
  }
  // The size is rebuilt from the entry's block count less one: 5 blocks at a block size of 512
  // give 4 * 512 = 2048.
  const std::int64_t size = std::int64_t{entry->blocks - 1} * ctx.run.messageblocksize;
  // The entry in the target room comes before the rename, because its new number is part of the
  // new file name.
  const MessageNumber moved = storemessage(ctx, target, size, entry->author);
  if (moved == kNoMessage) return;
  // With RoomsInDirs set the new path lies in the room's own directory, which must exist before
  // the rename.
  makeroomdirectory(ctx, target);
  const std::string from = messagefilepath(ctx.config, ctx.reading.room, number);
  const std::string to = messagefilepath(ctx.config, target, moved);
  if (!platform::renamenoreplace(from, to)) ctx.term.printtext(kMoveFailedItem, {errno});
}

}  // namespace board
