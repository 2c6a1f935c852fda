/*
 * Derives each room's lowest and highest message numbers from the shared message list and sets
 * them against the caller's read pointers to tell what is new. The list is a ring walked from
 * bottom to top with masked indexes. Changing floor sets the range, then the room, then the cached
 * bounds. Those cached bounds do not follow later changes to the list until refreshroom runs.
 */
#include "board/messages/roomnumbers.h"

#include "board/messages/messagelistops.h"
#include "board/messages/roomaccess.h"
#include "board/system/context.h"

namespace board {

namespace {

constexpr std::size_t kVisitedFloorsMax = 60;

}  // namespace

RoomBounds roombounds(const MessageList& list, RoomNumber room) {
  return {lowestnumber(list, room).value_or(kNoMessage),
          highestnumber(list, room).value_or(kNoMessage)};
}

std::array<RoomBounds, kRooms + 1> allroombounds(const MessageList& list) {
  std::array<RoomBounds, kRooms + 1> bounds{};
  std::array<bool, kRooms + 1> seen{};
  // The first entry met for a room sets its lowest number and the last one its highest, so this
  // relies on a room's numbers rising in list order.
  for (std::int32_t i = list.msgstackbottom; i != list.msgstacktop; i = (i + 1) & kSlotMask) {
    const MessageEntry& entry = list.slots[static_cast<std::size_t>(i)];
    // Entries with room 0 or a room past the table are skipped before their slot is used as an
    // index.
    if (entry.room == RoomNumber{0} || entry.room > RoomNumber{kRooms}) continue;
    RoomBounds& room = bounds[entry.room.slot()];
    if (!seen[entry.room.slot()]) room.lowest = entry.number;
    seen[entry.room.slot()] = true;
    room.highest = entry.number;
  }
  return bounds;
}

// Makes no access check; callers decide that first.
void gotoroom(Context& ctx, RoomNumber room) {
  ctx.reading.room = room;
  ctx.menu.values.roomname = ctx.system.board.rooms[room.slot()].name;
  refreshroom(ctx);
}

void refreshroom(Context& ctx) {
  const RoomBounds bounds = roombounds(ctx.system.board.messages, ctx.reading.room);
  ctx.reading.lowest = bounds.lowest;
  ctx.reading.highest = bounds.highest;
}

void gotofloor(Context& ctx, int floor) {
  const FloorRange range = floorrange(floor);
  ctx.reading.firstroom = range.first;
  ctx.reading.lastroom = range.last;
  gotoroom(ctx, range.first);
  // Once the text has reached 60 characters, further visits are no longer noted.
  if (ctx.reading.visitedfloors.size() < kVisitedFloorsMax)
    ctx.reading.visitedfloors += std::to_string(floor) + " ";
}

int currentfloor(const Context& ctx) {
  return subboardofroom(ctx.reading.firstroom);
}

MessageNumber firstnew(const Context& ctx, RoomNumber room, RoomBounds bounds) {
  if (bounds.lowest == kNoMessage || room < RoomNumber{0} || room >= RoomNumber{kRoomSlots})
    return kNoMessage;
  // The pointer holds the next number to read. With messages 20 to 25, pointer 26 means nothing
  // new, 23 leaves three new, and one outside that range, such as 5 or 400, makes all six new.
  const MessageNumber pointer = ctx.user.record.lastread[room.slot()];
  if (pointer.value() == bounds.highest.value() + 1) return kNoMessage;
  if (pointer >= bounds.lowest && pointer <= bounds.highest) return pointer;
  return bounds.lowest;
}

int newcount(const Context& ctx, RoomNumber room, RoomBounds bounds) {
  const MessageNumber first = firstnew(ctx, room, bounds);
  return first == kNoMessage ? 0 : bounds.countfrom(first);
}

int newcount(const Context& ctx, RoomNumber room) {
  return newcount(ctx, room, roombounds(ctx.system.board.messages, room));
}

// Takes the bounds ready made so that basenewcount scans the list once for its ten floors.
int floornewcount(const Context& ctx, int floor, const std::array<RoomBounds, kRooms + 1>& bounds) {
  const FloorRange range = floorrange(floor);
  int count = 0;
  for (RoomNumber room = range.first; room <= range.last; ++room)
    if (mayenter(ctx, room)) count += newcount(ctx, room, bounds[room.slot()]);
  return count;
}

int basenewcount(const Context& ctx) {
  const auto bounds = allroombounds(ctx.system.board.messages);
  int count = 0;
  for (int floor = 0; floor < kFloors; ++floor) count += floornewcount(ctx, floor, bounds);
  return count;
}

MessageNumber firstatorafter(const MessageList& list, RoomNumber room, std::int32_t slot) {
  const std::int32_t count = list.count();
  const std::int32_t offset = (slot - list.msgstackbottom) & kSlotMask;
  // A slot outside the used part of the ring skips the walk, which would otherwise pass through
  // unused slots before it came to the top.
  if (offset < count) {
    for (std::int32_t i = slot & kSlotMask; i != list.msgstacktop; i = (i + 1) & kSlotMask) {
      const MessageEntry& entry = list.slots[static_cast<std::size_t>(i)];
      if (entry.room == room && entry.blocks != 0) return entry.number;
    }
  }
  // One past the highest is the value firstnew reads as nothing new.
  return numberafter(highestnumber(list, room).value_or(kNoMessage));
}

}  // namespace board
