// The prompt the menu cycle shows before it waits for a key.
#include "board/context.h"
#include "board/menu/menucycle.h"
#include "board/menu/textcase.h"
#include "board/menu/varexpand.h"

namespace board::menu {
namespace {

constexpr int kNoMessagesItem = 166;
constexpr int kBankPromptItem = 260;
constexpr int kSubAdLines = 10;

bool ansicall(Context& ctx) {
  return (ctx.user.record.flags & kFlagAnsi) != 0;
}

// The sub-board advertisement lines belong to the sub-boards; until they are
// kept every line is empty.
std::string subadline(Context&, int) {
  return {};
}

void showsubad(Context& ctx) {
  MenuState& menu = ctx.menu;
  if (menu.skipad) {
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

// Rooms and their messages are not kept yet: room 1 of its sub, no messages.
void showroomprompt(Context& ctx, bool msgmenu) {
  const std::string& room = ctx.menu.values.roomname;
  const std::string_view none = ctx.texts.itemtext(kNoMessagesItem);
  if (msgmenu)
    ctx.term.printboth("%.2d-%s [%s] ", {1, room, none});
  else
    ctx.term.printboth("%s (%s) ", {room, none});
}

}  // namespace

void showprompt(Context& ctx) {
  MenuState& menu = ctx.menu;
  if (ansicall(ctx)) ctx.term.printboth("\033[0m");
  if (!menu.customprompt.empty()) {
    if (menu.customprompt != "noprompt")
      ctx.term.printdata(expandvariables(ctx, menu.customprompt, kPromptBuffer));
    return;
  }
  const std::string prefix = uppercopy(menu.prefix);
  if (prefix == "MSG")
    showroomprompt(ctx, true);
  else if (prefix == "SUB")
    showroomprompt(ctx, false);
  else if (prefix.starts_with("MAIN") || prefix == "BBS")
    showsubad(ctx);
  else if (prefix == "BANK")
    ctx.term.printtext(kBankPromptItem, {ctx.user.record.credits});
  else if (prefix == "X-FER")
    ctx.term.printboth("[%s] ", {ctx.run.transname});
  ctx.term.printboth("%s: ", {menu.prefix});
}

}  // namespace board::menu
