#include "board/callwait/waitforcall.h"

#include <cctype>
#include <cstdio>

#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/system/lifecycle.h"

#include "board/callwait/midnightevent.h"
#include "board/callwait/modemio.h"
#include "board/callwait/resultcode.h"
#include "board/callwait/statusbar.h"

namespace board {
namespace {

constexpr std::int64_t kLongCycleMs = 1200000;  // 20 minutes
constexpr std::int64_t kShortCycleMs = 60000;
constexpr std::int64_t kRingHoldMs = 45000;
constexpr int kMaxRingExtensions = 10;
constexpr std::int64_t kAnswerRingMs = 8000;  // a modem set to answer has done so by then
constexpr std::size_t kLineMax = 20;
constexpr std::int64_t kDrainMs = 8000;

enum class Outcome { Reinit, Connected, LocalLogon, Restart };

void openport(Context& ctx) {
  ctx.port = ctx.portopener ? ctx.portopener(ctx.config.comport) : nullptr;
  ctx.term.setport(ctx.port.get());
  if (!ctx.port) return;
  ctx.port->setdtr(true);
  ctx.port->setspeed(portspeed(ctx.config.baudrate));
}

// The telnet line's own modem takes commands at once and needs no pauses.
bool pacedmodem(const Context& ctx) {
  return !(ctx.port && ctx.port->builtinmodem());
}

// NOTE: the port is opened, closed and opened again, which puts a modem that
// was left in a strange state by a crashed run back into command mode.
void resetport(Context& ctx) {
  openport(ctx);
  const bool paced = pacedmodem(ctx);
  if (paced) ctx.clock.sleep(50);
  // The telnet line's modem has no state a crash could leave behind, and
  // callers held for this node across its restart stay with the open line.
  if (ctx.port && paced) {
    ctx.port->drain(kDrainMs);
    ctx.port->close();
    ctx.term.setport(nullptr);
    ctx.port.reset();
  }
  if (paced) ctx.clock.sleep(50);
  if (!ctx.port) openport(ctx);
  ctx.term.printlocal("\n\n\n\n\n\n\n\n\n");
  showringfield(ctx, false);
}

// The built-in modem answers every command at once, so only the waits for
// its OK are kept there; the pauses a real modem needs are skipped. Nothing
// is read past the last OK, so a ring that follows it reaches the result loop.
void initmodem(Context& ctx) {
  const bool paced = pacedmodem(ctx);
  if (paced) waitforok(ctx, 100, WaitKeys::CallWait);
  if (ctx.term.locallogon()) return;
  ctx.term.printboth("\r");
  if (paced) waitforok(ctx, 300, WaitKeys::CallWait);
  for (const std::string* init :
       {&ctx.config.modeminitstring1, &ctx.config.modeminitstring2, &ctx.config.modeminitstring3}) {
    if (ctx.term.locallogon()) return;
    if (init->empty()) continue;
    ctx.term.printmodem("%s\r\n", {*init});
    waitforok(ctx, ctx.config.modemdelaybetweeninit, WaitKeys::CallWait);
    // A reset takes the modem a while longer.
    if (paced && init->find_first_of("Zz") != std::string::npos)
      waitforok(ctx, 500, WaitKeys::CallWait);
  }
  if (ctx.term.locallogon()) return;
  if (paced) waitforok(ctx, 300, WaitKeys::CallWait);
  showcarrierfield(ctx);
}

void answerring(Context& ctx) {
  ctx.term.printlocal("ring\n");
  // Slowly, so that a modem busy reporting the ring still takes every letter.
  ctx.clock.sleep(200);
  ctx.term.printmodem("AT");
  ctx.clock.sleep(300);
  ctx.term.printmodem("A");
  ctx.clock.sleep(300);
  ctx.term.printmodem("\r\n");
}

void onring(Context& ctx) {
  CallState& call = ctx.call;
  const std::int64_t now = ctx.clock.millis();
  if (call.reinitdeadlinems - now < kRingHoldMs && call.ringextensions < kMaxRingExtensions) {
    call.reinitdeadlinems = now + kRingHoldMs;
    ++call.ringextensions;
  }
  if (ctx.config.answeronring) {
    answerring(ctx);
  } else if (call.lastringms != 0 && now - call.lastringms < kAnswerRingMs) {
    // The modem should have answered by itself: initialise it again at once.
    call.reinitdeadlinems = now;
  }
  call.lastringms = now;
}

// Acts on one result line; true when it was a connect.
bool onresult(Context& ctx, const std::string& line) {
  const ModemResult result = parseresult(line);
  switch (result.event) {
    case ModemEvent::Connect:
      ctx.term.printlocal("%s", {result.shown});
      if (!ctx.config.lockbaudrate && ctx.port) ctx.port->setspeed(portspeed(result.speed));
      ctx.logon.connectspeed = result.speed;
      ctx.term.setremoteonline(true);
      return true;
    case ModemEvent::Ring:
      onring(ctx);
      return false;
    case ModemEvent::NoCarrier:
      ctx.term.printlocal("no carrier\n\n");
      ctx.log.printtolog("no carrier\n");
      return false;
    default:
      return false;
  }
}

void updatefields(Context& ctx) {
  if (!ctx.port) return;
  const bool ring = ctx.port->ring();
  const bool carrier = ctx.port->carrier();
  if (ring != ctx.call.ringshown) showringfield(ctx, ring);
  if (carrier != ctx.call.carriershown) showcarrierfield(ctx);
}

// A new board's first account is the sysop's, and only the console can make it.
void tellaboutsysopaccount(Context& ctx) {
  rereadsysinfo(ctx);
  if (ctx.system.sysinfo.nextuser > 1) return;
  ctx.term.printlocal(
      "No sysop account yet: press F8 to log on here and answer NEW at the name prompt.\n");
}

// The line takes callers only while this loop can act on their ring.
Outcome resultloop(Context& ctx) {
  struct Answering {
    Context& ctx;
    explicit Answering(Context& c) : ctx(c) {
      if (ctx.port) ctx.port->setanswering(true);
    }
    ~Answering() {
      if (ctx.port) ctx.port->setanswering(false);
    }
  } answering(ctx);
  for (;;) {
    std::string line;
    for (;;) {
      const int byte = modembyte(ctx);
      if (byte >= 0) {
        const char ch = static_cast<char>(byte & 0x7F);
        if (ch == '\n') continue;
        line += ch;
        if (ch == '\r' || line.size() >= kLineMax) break;
        continue;
      }
      if (ctx.clock.millis() >= ctx.call.reinitdeadlinems) {
        ctx.term.printlocal("%s", {std::string(799, ' ')});
        return Outcome::Reinit;
      }
      if (handlekeys(ctx, WaitKeys::CallWait)) return Outcome::LocalLogon;
      updatefields(ctx);
      if (ctx.port && ctx.port->rxwaiting() > 0) continue;
      waitevent(ctx, ctx.call.reinitdeadlinems);
    }
    line.pop_back();
    ctx.term.printlocal("%s\n", {line});
    for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (onresult(ctx, line)) return Outcome::Connected;
  }
}

Outcome cycle(Context& ctx) {
  if (ctx.port) ctx.port->setdtr(true);
  const line::Window window = ctx.screen.congetwindow();
  const int start = window.bottom - window.top - 13;
  // Each cycle writes its lines afresh from the same row: what the last one
  // left there is cleared first, or shorter lines would print over longer.
  ctx.screen.congoto({start, 1});
  const int rows = window.bottom - window.top - start + 1;
  const int columns = window.right - window.left;
  if (rows > 0) ctx.term.printlocal("%s", {std::string(rows * columns - 1, ' ')});
  ctx.screen.congoto({start, 1});
  if (midnightevent(ctx)) return Outcome::Restart;
  if (ctx.port) ctx.port->setspeed(portspeed(ctx.config.baudrate));

  CallState& call = ctx.call;
  const std::int64_t now = ctx.clock.millis();
  if (call.shortcyclesleft > 0) {
    --call.shortcyclesleft;
    call.reinitdeadlinems = now + kShortCycleMs;
  } else {
    call.reinitdeadlinems = now + kLongCycleMs;
  }
  ctx.term.setremoteonline(false);
  ctx.term.setlocallogon(false);
  if (ctx.options.doorway) {
    ctx.term.setremoteonline(true);
    return Outcome::Connected;
  }
  initmodem(ctx);
  if (ctx.term.locallogon()) return Outcome::LocalLogon;
  tellaboutsysopaccount(ctx);
  return resultloop(ctx);
}

// A telnet client names its terminal within two round trips; a raw TCP client
// never does, and is not kept waiting long.
constexpr std::int64_t kTerminalTypeWaitMs = 2000;

// What the caller's modem sends right after connect is not meant for the board.
void connectstep(Context& ctx) {
  const std::int64_t connected = ctx.clock.millis();
  ctx.term.newcall();
  ctx.term.droppendingkey();
  ctx.term.setlinecount(0);
  showcarrierfield(ctx);
  // A real modem's carrier settles; the telnet line's is whole at CONNECT, so
  // its caller sees the board without the wait.
  if (!(ctx.port && ctx.port->builtinmodem())) {
    ctx.clock.sleep(500);
    showcarrierfield(ctx);
  }
  ctx.term.awaitterminaltype(connected + kTerminalTypeWaitMs);
  const std::int64_t end = connected + ctx.config.modemdelayafterconnect;
  bool enter = false;
  while (!enter && ctx.clock.millis() < end) {
    for (int byte = modembyte(ctx); byte >= 0 && !enter; byte = modembyte(ctx))
      enter = byte == '\r';
    if (!enter) waitevent(ctx, std::min(end, ctx.clock.millis() + 50));
  }
  statusline(ctx, 2, 57, "      ");
}

}  // namespace

void readytodial(Context& ctx) {
  resetport(ctx);
  initmodem(ctx);
}

void waitforcall(Context& ctx) {
  if (ctx.options.local || ctx.config.comport == 0) {
    // A local call without a terminal could never get a key: say so and stop.
    if (!ctx.console->haskeyboard()) {
      std::fputs("A local call needs a terminal: run the board at a console or in tmux.\n", stdout);
      exitprogram(ctx, 1);
    }
    ctx.term.setlocallogon(true);
    ctx.config.comport = 0;
    return;
  }
  resetport(ctx);
  for (;;) {
    switch (cycle(ctx)) {
      case Outcome::Reinit:
        continue;
      case Outcome::LocalLogon:
      case Outcome::Restart:
        return;
      case Outcome::Connected:
        if (!ctx.options.doorway) connectstep(ctx);
        return;
    }
  }
}

}  // namespace board
