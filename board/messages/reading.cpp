/*
 * Shows the current room's messages one after another and moves the caller's unread pointer along.
 * readmsgcommand starts at a chosen number and newscancommand at the first new one; both end up in
 * readfrom, which shows a message, marks it and may stop at the prompt of betweenmessages. The
 * bounds in ctx.reading decide what may be chosen and where reading ends, so they are refreshed
 * before the start and after each message shown.
 */
#include "board/messages/reading.h"

#include "board/messages/messagepath.h"
#include "board/messages/posting.h"
#include "board/messages/roomcommands.h"
#include "board/messages/roomnumbers.h"
#include "board/messages/typednumber.h"
#include "board/system/context.h"

namespace board {

namespace {

constexpr int kEmptyRoomItem = 170;
constexpr int kWhichMessageItem = 171;
constexpr int kReadPromptItem = 172;
constexpr int kReplyItem = 173;
constexpr int kQuitItem = 174;
constexpr int kStopItem = 175;
constexpr int kNotInRoomItem = 176;
constexpr int kReadHelpItem = 177;
constexpr int kOutsideRoomItem = 178;
constexpr int kMessageHeaderItem = 179;
constexpr int kNoNewItem = 711;
constexpr std::int64_t kReloadAfterMs = 180000;
constexpr int kCtrlA = 1;
constexpr int kCtrlS = 19;

// A typed number, before it is taken for a message number.
bool withinroom(const Context& ctx, int typed) {
  return typed >= ctx.reading.lowest.value() && typed <= ctx.reading.highest.value();
}

line::ViewResult showmessage(Context& ctx, MessageNumber number) {
  const std::string header =
      line::cformat(ctx.texts.itemtext(kMessageHeaderItem), {number.value()}, 200).text;
  return ctx.term.viewfile(messagefilepath(ctx.config, ctx.reading.room, number), header,
                           line::ViewMode::Foreign);
}

void markread(Context& ctx, MessageNumber number) {
  MessageNumber& pointer = ctx.reading.callpointers[ctx.reading.room.slot()];
  // The pointer holds the next unread number, 42 after reading 41. It moves only forward here, so
  // rereading an old message does not make later ones new again.
  if (pointer.value() < number.value() + 1) pointer = numberafter(number);
}

enum class Next { Go, Abort };

// The prompt between messages; number is where reading goes on.
Next betweenmessages(Context& ctx, MessageNumber& number) {
  for (;;) {
    ctx.term.printtext(kReadPromptItem, {ctx.reading.lowest.value(), ctx.reading.highest.value()});
    const int key = ctx.term.getkey();
    if (ctx.term.callended()) return Next::Abort;
    // These keys bring the prompt back instead of reaching the default case, which would read on.
    if (key == kCtrlA || key == kCtrlS || key == 'P' || key == 'p') continue;
    if (key >= '0' && key <= '9') {
      ctx.term.putboth(static_cast<char>(key));
      // getkey has already taken the first digit, so it is put back in front: 4 and then "12" give
      // 412.
      const std::string typed = std::string(1, static_cast<char>(key)) + ctx.term.inputline(5);
      const auto chosen = typednumber(typed);
      if (chosen && withinroom(ctx, *chosen)) {
        ctx.term.printboth("\n\n");
        number = MessageNumber{*chosen};
        return Next::Go;
      }
      ctx.term.printtext(kNotInRoomItem);
      continue;
    }
    switch (key) {
      case '?':
        ctx.term.printtext(kReadHelpItem);
        continue;
      case 'A':
      case 'a':
      case 'S':
      case 's':
        ctx.term.printtext(kStopItem);
        return Next::Abort;
      case 'Q':
      case 'q':
        ctx.term.printtext(kQuitItem);
        return Next::Abort;
      case 'E':
      case 'e':
        ctx.term.printtext(kReplyItem);
        // A stored reply also refreshes the room's bounds, so reading on can reach the reply
        // itself.
        post(ctx, "msg\\p");
        return Next::Go;
      default:
        ctx.term.printboth("\n\n");
        return Next::Go;
    }
  }
}

}  // namespace

void reloadifstale(Context& ctx) {
  if (ctx.config.tempdir.empty()) return;
  const std::int64_t now = ctx.clock.millis();
  if (now - ctx.reading.lastreloadms <= kReloadAfterMs) return;
  // The time is noted before the load, so a failed load also waits out the full interval.
  ctx.reading.lastreloadms = now;
  // The stream is closed at once, as only the loaded list is needed.
  if (line::TrackedStream stream = ctx.system.readmessagelist(FileMode::ReadOnly)) stream.close();
  refreshroom(ctx);
}

int readfrom(Context& ctx, MessageNumber number) {
  for (;;) {
    if (ctx.term.callended()) return kReadAborted;
    const line::ViewResult shown = showmessage(ctx, number);
    // Returning before markread leaves a message the caller broke off unread.
    if (shown == line::ViewResult::Abort) return kReadAborted;
    refreshroom(ctx);
    // A message whose file was not found is marked too, so the gap does not come up as new again.
    markread(ctx, number);
    // The step comes before the prompt, so betweenmessages either leaves the next number in place
    // or replaces it with the caller's choice.
    ++number;
    // The last message ends the run without a prompt.
    if (number > ctx.reading.highest) return 0;
    if (shown == line::ViewResult::NotFound || shown == line::ViewResult::Skip) continue;
    if (!(ctx.user.record.stopaftermessage != 0 && shown == line::ViewResult::Normal)) continue;
    if (betweenmessages(ctx, number) == Next::Abort) return kReadAborted;
  }
}

int readnew(Context& ctx) {
  const RoomBounds bounds{ctx.reading.lowest, ctx.reading.highest};
  MessageNumber first = firstnew(ctx, ctx.reading.room, bounds);
  if (first == kNoMessage) {
    ctx.term.printtext(kNoNewItem);
    return 0;
  }
  // Starts one message earlier if the room has one: with a lowest of 10, a first new message of 15
  // starts at 14, but 10 stays 10.
  if (ctx.user.record.readoneold != 0 && bounds.lowest < first) --first;
  return readfrom(ctx, first);
}

void readmsgcommand(Context& ctx, const CommandCall& call) {
  reloadifstale(ctx);
  // reloadifstale can return without refreshing the room, so it is done here in any case.
  refreshroom(ctx);
  if (ctx.reading.lowest == kNoMessage) {
    ctx.term.printtext(kEmptyRoomItem);
    return;
  }
  std::string text(call.first);
  if (text.empty()) text = ctx.term.prompt(ctx.texts.itemtext(kWhichMessageItem), 7);
  const auto number = typednumber(text);
  if (!number || !withinroom(ctx, *number)) {
    ctx.term.printtext(kOutsideRoomItem);
    return;
  }
  readfrom(ctx, MessageNumber{*number});
}

void newscancommand(Context& ctx, const CommandCall&) {
  refreshroom(ctx);
  readnew(ctx);
}

}  // namespace board
