// The prompt the menu cycle shows before it waits for a key.
#include "board/menu/menucycle.h"
#include "board/menu/varexpand.h"
#include "board/messages/roomaccess.h"
#include "board/messages/roomnumbers.h"
#include "board/system/context.h"
#include "platform/asciitext.h"

namespace board::menu {
namespace {

constexpr int kNoMessagesItem = 166;
constexpr int kBankPromptItem = 260;
constexpr int kSubAdLines = 10;

bool ansicall(Context& ctx) {
  return (ctx.user.record.flags & kFlagAnsi) != 0;
}

// line must be below kSubAdLines; showsubad tests this before each use.
std::string_view subadline(const Context& ctx, int line) {
  return ctx.system.board.subads[static_cast<std::size_t>(line)];
}

void showsubad(Context& ctx) {
  MenuState& menu = ctx.menu;
  if (menu.skipad) {
    // Holds back one ad only: the counter does not move, so the line that was due comes at the
    // next such prompt.
    menu.skipad = false;
    return;
  }
  while (menu.subadcounter < kSubAdLines && subadline(ctx, menu.subadcounter).empty())
    ++menu.subadcounter;
  if (menu.subadcounter < kSubAdLines) {
    ctx.term.printdata(subadline(ctx, menu.subadcounter));
    ctx.term.printboth("\n\n");
    if (ansicall(ctx)) ctx.term.printboth("\033[0m");
  }
  if (++menu.subadcounter > kSubAdLines) menu.subadcounter = 0;
}

// The current room with its first and last message numbers, taken again
// from the message list as the menu cycle shows the prompt.
void showroomprompt(Context& ctx, bool msgmenu) {
  // Has to come before the reads below, which would otherwise show the numbers of an earlier
  // prompt.
  refreshroom(ctx);
  const std::string& room = ctx.menu.values.roomname;
  const int shown = shownnumber(ctx, ctx.reading.room);
  const int lowest = ctx.reading.lowest.value(), highest = ctx.reading.highest.value();
  const std::string_view none = ctx.texts.itemtext(kNoMessagesItem);
  // A lowest number of 0 means a room without messages, and the item text takes the place of the
  // range.
  if (lowest == 0 && msgmenu) {
    ctx.term.printboth("%.2d-%s [%s] ", {shown, room, none});
  } else if (lowest == 0) {
    ctx.term.printboth("%s (%s) ", {room, none});
  } else if (msgmenu) {
    // Room 3 named General with messages 12 to 40 gives "03-General [12-40] ", and showprompt adds
    // the menu's prefix after it.
    ctx.term.printboth("%.2d-%s [%d-%d] ", {shown, room, lowest, highest});
  } else {
    ctx.term.printboth("%s (%d-%d) ", {room, lowest, highest});
  }
}

}  // namespace

void showprompt(Context& ctx) {
  MenuState& menu = ctx.menu;
  if (ansicall(ctx)) ctx.term.printboth("\033[0m");
  // A custom prompt replaces everything below, the closing prefix included; "noprompt" leaves just
  // the colour reset for ANSI callers.
  if (!menu.customprompt.empty()) {
    if (menu.customprompt != "noprompt")
      ctx.term.printdata(expandvariables(ctx, menu.customprompt, kPromptBuffer));
    return;
  }
  // The copy makes the comparisons ignore case, while the last line still prints the prefix as
  // stored.
  const std::string prefix = platform::uppercopy(menu.prefix);
  if (prefix == "MSG")
    showroomprompt(ctx, true);
  else if (prefix == "SUB")
    showroomprompt(ctx, false);
  else if (prefix.starts_with("MAIN") || prefix == "BBS")
    showsubad(ctx);
  else if (prefix == "BANK")
    ctx.term.printtext(kBankPromptItem, {ctx.user.record.credits});
  else if (prefix == "X-FER")
    ctx.term.printboth("[%s] ", {ctx.xfer.transname});
  ctx.term.printboth("%s: ", {menu.prefix});
}

}  // namespace board::menu
