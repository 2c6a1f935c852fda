/*
 * Moves bytes between the board and the modem and does the timed waits in which the sysop can
 * still use the keyboard. Both public waits run through modemwait, which drains the waiting bytes
 * to the local screen, handles one key, checks the carrier for sysop waits, and blocks in
 * waitevent only if no byte came. Without a port, reads report nothing and sends do nothing, so
 * the waits still run on keys and time.
 */
#include "board/callwait/modemio.h"

#include <array>
#include <span>

#include "board/callwait/sysopkey.h"
#include "board/callwait/waitkeys.h"
#include "board/system/context.h"

namespace board {

int modembyte(Context& ctx) {
  if (!ctx.port) return -1;
  std::uint8_t in = 0;
  if (ctx.port->read(std::span<std::uint8_t>(&in, 1)) != 1 || in == 0) return -1;
  return in;
}

void modemsend(Context& ctx, std::string_view bytes) {
  if (!ctx.port) return;
  ctx.term.flushline();  // what the caller was sent goes first
  ctx.port->write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size()));
}

void showmodembyte(Context& ctx, int byte) {
  if (!ctx.term.localvideooff()) ctx.screen.conputc(static_cast<char>(byte));
}

void waitevent(Context& ctx, std::int64_t deadline_ms) {
  if (ctx.term.hooks().idle) ctx.term.hooks().idle();
  ctx.term.flushlocal();
  ctx.console->present(true);
  // A change of carrier or ring keeps the line's descriptor readable until it
  // has been looked at; the callers read the new state after the wait.
  if (ctx.port) {
    ctx.port->carrier();
    ctx.port->ring();
  }
  std::array<int, 2> fds{ctx.console->keyfd(), ctx.port ? ctx.port->waitfd() : -1};
  std::int64_t left = -1;
  if (deadline_ms >= 0) {
    // A deadline that has already passed must become 0: 20 ms late would give -20, and a negative
    // time means waiting without limit.
    left = deadline_ms - ctx.clock.millis();
    if (left < 0) left = 0;
  }
  ctx.clock.waitreadable(fds, left);
}

bool handlekeys(Context& ctx, WaitKeys keys) {
  if (keys == WaitKeys::None || !ctx.term.localkeywaiting()) return false;
  const int key = ctx.term.localgetkey();
  // Function keys arrive as a 0 followed by a scan code, so a second read is needed to learn which
  // key it was.
  if (key != 0) return false;  // plain keys mean nothing while waiting
  const int scan = ctx.term.localgetkey();
  if (scan < 0) return false;
  if (keys == WaitKeys::CallWait) return callwaitkey(ctx, static_cast<std::uint8_t>(scan));
  sysopkey(ctx, static_cast<std::uint8_t>(scan));
  return false;
}

void checkcarrier(Context& ctx) {
  if (!ctx.term.remoteonline() || ctx.term.locallogon() || !ctx.port || ctx.port->carrier()) return;
  // Marking the caller offline first makes later checks return at once, so one lost carrier ends
  // the call once.
  ctx.term.setremoteonline(false);
  ctx.term.endcall(line::CallEnd::CarrierLost);
}

namespace {

// Follows O, K, a line end and another line end, in either case.
class OkWatch {
 public:
  // "OK\r\n" steps through 1, 2 and 3 and returns true at the line feed. An O at any point starts
  // again at 1, so "OOK" still matches; any other byte out of order resets to 0.
  bool see(int byte) {
    const bool lineend = byte == '\r' || byte == '\n';
    if (byte == 'O' || byte == 'o') {
      state_ = 1;
    } else if (state_ == 1 && (byte == 'K' || byte == 'k')) {
      state_ = 2;
    } else if (state_ == 2 && lineend) {
      state_ = 3;
    } else if (state_ == 3 && lineend) {
      return true;
    } else {
      state_ = 0;
    }
    return false;
  }

 private:
  int state_ = 0;
};

// False covers a time-out, a key that stops the wait and an ended call alike; a caller that needs
// to know which must look at the state itself.
bool modemwait(Context& ctx, std::int64_t ms, WaitKeys keys, bool stoponok) {
  const std::int64_t deadline = ctx.clock.millis() + ms;
  OkWatch watch;
  for (;;) {
    bool got = false;
    for (int byte = modembyte(ctx); byte >= 0; byte = modembyte(ctx)) {
      got = true;
      showmodembyte(ctx, byte);
      if (watch.see(byte) && stoponok) return true;
    }
    if (handlekeys(ctx, keys)) return false;
    if (keys == WaitKeys::Sysop) {
      checkcarrier(ctx);
      if (ctx.term.callended()) return false;
    }
    // Checked after the bytes are drained, so even a wait of 0 ms shows what has already arrived.
    if (ctx.clock.millis() >= deadline) return false;
    if (!got) waitevent(ctx, deadline);
  }
}

}  // namespace

bool waitforok(Context& ctx, std::int64_t ms, WaitKeys keys) {
  return modemwait(ctx, ms, keys, true);
}

void showmodem(Context& ctx, std::int64_t ms, WaitKeys keys) {
  modemwait(ctx, ms, keys, false);
}

}  // namespace board
