/*
 * Draws the sysop's status area: three rows about the user and a key-help row below them.
 * statusbar rebuilds it all from the user record and the call state, while the ring and carrier
 * fields are written singly over row 3. Before a user is loaded only the key help is drawn, and
 * while the bar is hidden statusbar draws nothing. togglestatusbar also resizes the output window,
 * so the bar and the call's text do not overlap.
 */
#include "board/callwait/statusbar.h"

#include "board/system/context.h"
#include "line/format.h"

namespace board {
namespace {

constexpr int kColumns = 80;
constexpr int kRingColumn = 57;  // row 3, column 58 counted from 1
constexpr int kCarrierColumn = 62;
constexpr int kChatColumn = 62;
constexpr int kFieldRow = 2;
constexpr std::size_t kFormatMax = 200;

// Only lengthens, never cuts; callers that need an exact width add substr.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string format(std::string_view fmt, std::initializer_list<line::FormatArg> args) {
  return line::cformat(fmt, args, kFormatMax).text;
}

std::string_view label(const Context& ctx, int n) {
  return ctx.config.userinfo[n];
}
std::string_view info(const Context& ctx, int n) {
  return ctx.user.record.userinfo[n];
}

}  // namespace

// Takes the minutes used earlier today and the whole minutes of this call off the level's limit: a
// limit of 60, 20 used and 150000 ms online leave 60 - 20 - 2 = 38. Levels outside 0 to 9 get
// 32000. The result can go below zero.
std::int64_t minutesleft(Context& ctx) {
  const int level = ctx.user.line.accesslevel;
  const std::int64_t limit =
      (level >= 0 && level <= 9) ? ctx.config.minutesperdaylevel[level] : 32000;
  std::int64_t online = 0;
  if (ctx.term.callstarted()) online = (ctx.clock.millis() - ctx.term.callstartms()) / 60000;
  return limit - ctx.user.line.minutesusedtoday - online;
}

void statusline(Context& ctx, int row, int col, std::string_view text) {
  ctx.screen.statuswritecoloured({row, col}, text);
}

void drawkeyhelp(Context& ctx) {
  // Reverse is a toggle, so the second call after the write is needed to bring the normal colours
  // back.
  ctx.screen.togglestatusreverse();
  ctx.screen.statuswritecoloured({3, 0}, padded(ctx.call.keyhelp, kColumns).substr(0, kColumns));
  ctx.screen.togglestatusreverse();
}

void statusbar(Context& ctx) {
  const std::int64_t left = minutesleft(ctx);
  if (ctx.call.statushidden) return;
  if (!ctx.user.loaded) {
    drawkeyhelp(ctx);
    return;
  }
  const UserRecord& u = ctx.user.record;

  // Every row is blanked to its full width, so a shorter value leaves nothing of the last one.
  std::string row1 = format("Name: %-20s Lv: %-2d Calls: %-4ld Posts: %-5d Minutes left: %ld  ",
                            {ctx.user.name, ctx.user.line.accesslevel, u.calls, u.posts, left});
  if (left < 1000) row1 += "  ";

  // Someone with fewer than two calls has no earlier one to show and appears as "new". Otherwise a
  // stored "Mon May 5" is split at its first blank and printed as "Mon,May 5".
  std::string first3 = "new", rest;
  if (u.calls >= 2) {
    first3 = u.lastcalldate.substr(0, 3);
    const std::size_t blank = u.lastcalldate.find(' ');
    if (blank != std::string::npos) rest = u.lastcalldate.substr(blank + 1);
  }
  std::string row2 = padded(format("Last call: %-.3s,%-.16s   Credit: %-9ld %s: %-.20s ",
                                   {first3, rest, u.credits, label(ctx, 0), info(ctx, 0)}),
                            70);
  std::string row3 = padded(
      format("%s: %-15s  %s: %-20s", {label(ctx, 1), info(ctx, 1), label(ctx, 2), info(ctx, 2)}),
      kColumns);
  // Padding row 3 to 80 first guarantees that column 62 exists; replace throws when its position
  // lies beyond the end of the string.
  if (ctx.call.chatrequested) row3.replace(kChatColumn, std::string::npos, " / CHAT REQUESTED");

  statusline(ctx, 0, 0, padded(row1, kColumns).substr(0, kColumns));
  statusline(ctx, 1, 0, padded(row2, kColumns).substr(0, kColumns));
  statusline(ctx, 2, 0, row3.substr(0, kColumns));
  drawkeyhelp(ctx);
}

void togglestatusbar(Context& ctx) {
  // The background goes into the high four bits and the foreground into the low four: background 1
  // and foreground 7 give 0x17.
  const std::uint8_t attr = static_cast<std::uint8_t>((ctx.config.backgroundcolor & 0x0F) << 4 |
                                                      (ctx.config.foregroundcolor & 0x0F));
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < kColumns; ++col) ctx.console->setcell(row, col, {' ', attr});
  // The cursor keeps its row on the screen, so the next output goes on below
  // the last instead of four rows away from it.
  const line::ScreenCell cursor = line::onscreen(ctx.screen.congetwindow(), ctx.screen.conwhere());
  // The flag is flipped before the window and the bar are set up, since both depend on the new
  // state. The cursor had to be read earlier, while the old window still applied.
  ctx.call.statushidden = !ctx.call.statushidden;
  // Window rows count from 1, so a top of 5 leaves rows 1 to 4 to the bar.
  const int top = ctx.call.statushidden ? 1 : 5;
  ctx.screen.conwindow({top, 1, 25, kColumns});
  ctx.screen.congoto(line::inwindow(ctx.screen.congetwindow(), cursor));
  if (!ctx.call.statushidden) statusbar(ctx);
  ctx.console->present();
}

void showringfield(Context& ctx, bool on) {
  // The shown state is stored with the drawing, so that the flag and the screen agree.
  ctx.call.ringshown = on;
  statusline(ctx, kFieldRow, kRingColumn, on ? " RING " : "      ");
}

void showcarrierfield(Context& ctx) {
  // No port counts as no carrier, so the field is blanked.
  const bool on = ctx.port && ctx.port->carrier();
  ctx.call.carriershown = on;
  statusline(ctx, kFieldRow, kCarrierColumn, on ? " carrier detect " : "                ");
}

}  // namespace board
