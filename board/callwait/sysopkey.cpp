/*
 * Runs the sysop's action for a key pressed on the local keyboard during a call. The entry point
 * settles which scan code it has, lets the full-screen editor claim its keys, and then picks one
 * helper. The helpers that change level, minutes or credits write straight into ctx.user and
 * redraw the status bar, so the change holds for the running call at once.
 */
#include "board/callwait/sysopkey.h"

#include "board/callwait/capture.h"
#include "board/callwait/screenline.h"
#include "board/callwait/statusbar.h"
#include "board/callwait/sysopchat.h"
#include "board/callwait/sysopscreens.h"
#include "board/editor/editorkeys.h"
#include "board/system/context.h"
#include "board/system/lifecycle.h"
#include "board/users/preferenceseditor.h"

namespace board {
namespace {

// Both the step between a level and its raised form and the level given to a caller below 0.
constexpr int kTempSysop = 10;
constexpr int kMinutesStep = 10;
constexpr int kCreditsStep = 100;

void togglelocalvideo(Context& ctx) {
  ctx.term.flushlocal();
  ctx.term.setlocalvideooff(!ctx.term.localvideooff());
  // Written past the local-video switch, so the sysop always sees which way it went.
  ctx.screen.conwrite(ctx.term.localvideooff()
                          ? "\r\nLOCAL VIDEO OFF, press ALT+Q to turn it back on\r\n"
                          : "LOCAL VIDEO ON\r\n");
}

// The level is held twice, for the call and in the user record, and both copies have to change
// together.
void setlevel(Context& ctx, int level) {
  ctx.user.line.accesslevel = level;
  ctx.user.record.level = static_cast<std::int16_t>(level);
  statusbar(ctx);
}

// A temporary sysop: levels 10 to 19 stand for the level below 10, which the
// exit handler stores again.
void temporarysysop(Context& ctx) {
  // Level 5 becomes 15 and the next press makes it 5 again; level -1 becomes 10.
  const int level = ctx.user.line.accesslevel;
  if (level < 0)
    setlevel(ctx, kTempSysop);
  else if (level > 9)
    setlevel(ctx, level - kTempSysop);
  else
    setlevel(ctx, level + kTempSysop);
}

void forcelogoff(Context& ctx) {
  // The text has to go out before the call is ended, while the caller can still read it.
  ctx.term.printboth("\n%s\n\n", {ctx.config.forcelogoffprint});
  ctx.term.endcall(line::CallEnd::Forced);
}

void usereditor(Context& ctx) {
  if (!ctx.term.loggedon() || !ctx.user.loaded) return;
  const std::string kept = keepline(ctx);
  ctx.term.printboth("\n\n");
  users::edituser(ctx, users::EditMode::FullSysop, std::to_string(ctx.user.usernumber.value()));
  showkeptline(ctx, kept);
}

void addminutes(Context& ctx, int minutes) {
  if (!ctx.term.loggedon() || ctx.term.editorkeys() || !ctx.user.loaded) return;
  // This counts minutes used, so Up passes -10 and gives the caller time, while Down takes it
  // away: 30 used become 20 or 40.
  ctx.user.line.minutesusedtoday += minutes;
  ctx.user.record.minutesused = static_cast<std::int32_t>(ctx.user.line.minutesusedtoday);
  statusbar(ctx);
}

void addcredits(Context& ctx, int credits) {
  if (!ctx.term.loggedon() || ctx.term.editorkeys() || !ctx.user.loaded) return;
  // The sum is made in 64 bits so that it cannot overflow before it is clamped: 50 credits less
  // 100 end at 0, and 2147483600 plus 100 end at 2147483647.
  std::int64_t value = std::int64_t{ctx.user.record.credits} + credits;
  if (value < 0) value = 0;
  if (value > INT32_MAX) value = INT32_MAX;
  ctx.user.record.credits = static_cast<std::int32_t>(value);
  statusbar(ctx);
}

}  // namespace

int sysopkey(Context& ctx, std::uint8_t scan) {
  namespace sc = platform::scan;
  if (scan == 0) {
    if (!ctx.term.lastkeylocal() && !ctx.term.locallogon()) return 0;
    const int read = ctx.term.localgetkey();
    if (read <= 0) return 0;
    scan = static_cast<std::uint8_t>(read);
  }
  // The full-screen editor takes the local cursor keys as its own.
  if (ctx.term.editorkeys() && editor::islocaleditingkey(scan))
    return editor::kLocalScanBase + scan;
  if (scan == sc::altletter('q')) {
    togglelocalvideo(ctx);
  } else if (scan == sc::F1 || scan == sc::altletter('z')) {
    showsysophelp(ctx);
  } else if (scan == sc::altletter('x')) {
    exitprogram(ctx, 0);  // hangs up a caller who is online and closes the line
  } else if (scan == sc::F2) {
    return sysopchat(ctx, scan);
  } else if (scan == sc::F3) {
    temporarysysop(ctx);
  } else if (scan == sc::F4) {
    showcallerdetails(ctx);
  } else if (scan == sc::F5) {
    forcelogoff(ctx);
  } else if (scan == sc::F7) {
    usereditor(ctx);
  } else if (scan == sc::F9) {
    togglestatusbar(ctx);
  } else if (scan == sc::F10) {
    togglecapture(ctx);
  } else if (scan == sc::Up) {
    addminutes(ctx, -kMinutesStep);
  } else if (scan == sc::Down) {
    addminutes(ctx, kMinutesStep);
  } else if (scan == sc::Right) {
    addcredits(ctx, kCreditsStep);
  } else if (scan == sc::Left) {
    addcredits(ctx, -kCreditsStep);
  } else if (ctx.call.chatting) {
    // Keys with an action of their own never get here, so Up during a chat changes the minutes and
    // leaves the chat open.
    ctx.call.endchat = true;  // any other key ends the chat
    return scan;
  }
  return 0;
}

}  // namespace board
