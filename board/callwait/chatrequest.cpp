#include <string>

#include "board/callwait/commands.h"
#include "board/callwait/statusbar.h"
#include "board/system/context.h"
#include "line/dates.h"

namespace board {
namespace {

constexpr int kPagedTooOftenItem = 215;
constexpr int kPagedRecentlyItem = 216;
constexpr int kChatClosedItem = 217;  // Scroll Lock is on
constexpr int kPagingSysopItem = 218;
constexpr int kChatWillOpenItem = 219;
constexpr int kRingingBellItem = 220;
constexpr int kBellRingMarkItem = 221;  // one per ring
constexpr int kMaxRequests = 14;
constexpr std::int64_t kRepeatMs = 180000;  // 3 minutes
constexpr int kMaxRepeats = 5;

std::string now(Context& ctx) {
  return line::shortdate(ctx.clock.local(), [&ctx](int n) { return ctx.texts.itemtext(n); });
}

// Counts the request; false when it is refused (too many in this call, or
// asked again and again within 3 minutes).
bool acceptrequest(Context& ctx, ChatRequests& requests) {
  ++requests.total;
  if (requests.total > kMaxRequests) {
    ctx.term.printtext(kPagedTooOftenItem);
    return false;
  }
  const std::int64_t at = ctx.clock.millis();
  if (requests.lastms >= 0 && at - requests.lastms < kRepeatMs) {
    if (++requests.repeats >= kMaxRepeats) {
      ctx.term.printtext(kPagedRecentlyItem);
      return false;
    }
  } else {
    requests.repeats = 0;
  }
  requests.lastms = at;
  ctx.call.chatrequested = true;
  statusbar(ctx);
  // Scroll Lock at the local keyboard: the sysop does not want to chat.
  if (ctx.console->scrolllock()) {
    ctx.term.printtext(kChatClosedItem);
    return false;
  }
  return true;
}

// The PC speaker: the terminal bell for as long as the tone would sound.
void speaker(Context& ctx, std::int64_t ms) {
  ctx.console->bell();
  ctx.clock.sleep(ms);
}

bool keywaiting(Context& ctx) {
  // Output may already have taken the caller's key as the typed-ahead one.
  if (ctx.term.keypending() || ctx.term.localkeywaiting()) return true;
  return !ctx.term.locallogon() && ctx.port && ctx.port->rxwaiting() > 0;
}

}  // namespace

void chatcommand(Context& ctx, const menu::CommandCall&) {
  if (!acceptrequest(ctx, ctx.call.chat)) return;
  ctx.term.printtext(kPagingSysopItem);
  ctx.term.printtext(kChatWillOpenItem);
  ctx.log.printtolog("chat call  %s\n", {now(ctx)});
  std::string_view command = ctx.config.chatcommand;
  while (!command.empty() && command.front() == ' ') command.remove_prefix(1);
  // An empty command has nothing to run: the speaker calls the sysop as with "none".
  if (command != "none" && !command.empty() && ctx.call.hooks.runcommand) {
    ctx.call.hooks.runcommand(command);
    statusbar(ctx);
  } else {
    speaker(ctx, 1000);
  }
  ctx.term.printlocal("(sysop: to disable chat, turn on scroll lock)\n\n");
}

void chatloudcommand(Context& ctx, const menu::CommandCall&) {
  if (!acceptrequest(ctx, ctx.call.chatloud)) return;
  ctx.term.printlocal("(sysop: to disable chat, turn on scroll lock)\n");
  ctx.log.printtolog("chat loud  %s\n", {now(ctx)});
  ctx.term.printtext(kRingingBellItem);
  for (int pass = 0; pass < 8; ++pass) {
    if (keywaiting(ctx)) {
      ctx.term.getkey();
      ctx.term.printboth("\n\n");
      return;
    }
    speaker(ctx, 400);  // the warble: ten times two 20 ms tones
    ctx.term.printtext(kBellRingMarkItem);
    ctx.clock.sleep(200);
  }
  speaker(ctx, 4000);
  ctx.term.printboth("\n\n");
}

void dochatcommand(Context& ctx, const menu::CommandCall&) {
  ctx.call.chatrequested = false;
  statusbar(ctx);
  ctx.log.printtolog("chat begin %s\n", {now(ctx)});
  for (int key = ctx.term.getkey(); key != '@' && !ctx.term.callended(); key = ctx.term.getkey()) {
    if (key == '\r')
      ctx.term.printboth("\n");
    else if (key != 0)
      ctx.term.printboth("%c", {static_cast<char>(key)});
  }
  ctx.term.printboth("\n\n");
  ctx.log.printtolog("chat end   %s\n", {now(ctx)});
}

}  // namespace board
