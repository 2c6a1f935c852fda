/*
 * Carries out the menu commands that talk to the modem. The words of a command are joined into one
 * line and sent by sendcommand, which then shows the replies for the configured delay while sysop
 * keys still work. The reject loop collects modem lines itself, and on a CONNECT it tells the
 * caller the text, hangs up through hangupmodem and arms auto-answer again. hangupmodem leaves DTR
 * low, so the code here raises it afterwards.
 */
#include <charconv>
#include <string>

#include "board/callwait/commands.h"
#include "board/callwait/hangupmodem.h"
#include "board/callwait/modemio.h"
#include "board/callwait/resultcode.h"
#include "board/system/context.h"

namespace board {
namespace {

constexpr std::int64_t kRingQuietMs = 4000;
constexpr std::int64_t kMaxSeconds = 86400;  // a day; more is a typing error in a menu
constexpr std::size_t kRejectLineMax = 80;
constexpr std::int64_t kRejectLineMs = 5000;
constexpr std::int64_t kRingGraceSeconds = 30;

// Skips empty words, so an absent middle word leaves no double blank: "ATZ", "" and "H" become
// "ATZ H".
std::string joinwords(std::initializer_list<std::string_view> words) {
  std::string out;
  for (std::string_view w : words) {
    if (w.empty()) continue;
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

// Reads a count of seconds and keeps it within 0 to kMaxSeconds. "15" gives 15, "-3" and text
// without a leading number give 0, and "100000" or a number too big for 64 bits gives 86400.
std::int64_t seconds(std::string_view text) {
  std::int64_t value = 0;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range || value > kMaxSeconds) return kMaxSeconds;
  return value < 0 ? 0 : value;
}

void sendcommand(Context& ctx, const std::string& command) {
  ctx.term.printmodem("%s\r\n", {command});
  showmodem(ctx, ctx.config.modemdelaybetweeninit, WaitKeys::Sysop);
}

// A line from the modem of up to max characters, or what came before the time-out.
std::string modemline(Context& ctx, std::size_t max, std::int64_t timeout_ms) {
  // The deadline is fixed at entry, so a slow trickle of bytes cannot stretch the wait.
  const std::int64_t deadline = ctx.clock.millis() + timeout_ms;
  std::string line;
  while (ctx.clock.millis() < deadline) {
    const int byte = modembyte(ctx);
    if (byte < 0) {
      waitevent(ctx, deadline);
      continue;
    }
    // Line feeds are dropped and empty lines skipped, so CR LF pairs around a reply yield just the
    // reply.
    if (byte == '\n') continue;
    if (byte == '\r') {
      if (line.empty()) continue;
      return line;
    }
    line += static_cast<char>(byte);
    // A full line is returned without its line end; what follows starts the next one.
    if (line.size() >= max) return line;
  }
  return line;
}

// "CONNECT 14400" gives 14400, which portspeed turns into 19200 for the port; a bare "CONNECT"
// gives 0, and the port speed then stays as it is.
std::int64_t speedafterblank(const std::string& line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string::npos) return 0;
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(line.data() + blank + 1, line.data() + line.size(), value);
  (void)ptr;
  return ec == std::errc() && value > 0 ? value : 0;
}

// A caller who got through: told the text and hung up on.
void reject(Context& ctx, const std::string& line, const std::string& text) {
  const std::int64_t speed = speedafterblank(line);
  if (speed != 0 && ctx.port) ctx.port->setspeed(portspeed(speed));
  ctx.term.printmodem("\r\n");
  ctx.clock.sleep(2000);
  ctx.term.printlocal("%s\n", {text});
  ctx.term.printmodem("%s\r\n", {text});
  hangupmodem(ctx);
  // The modem has to see DTR again before it is told to answer the next call.
  if (ctx.port) ctx.port->setdtr(true);
  sendcommand(ctx, "ATS0=1");
}

}  // namespace

void modemcmdcommand(Context& ctx, const menu::CommandCall& call) {
  sendcommand(ctx, joinwords({call.first, call.second, call.third}));
}

void modemcmdnotonringcommand(Context& ctx, const menu::CommandCall& call) {
  std::int64_t end = ctx.clock.millis() + kRingQuietMs;
  bool wasringing = false;
  for (;;) {
    // The wait wakes when the indicator changes; a ring that just ended counts
    // as seen now, since it was on until this moment.
    const bool ringing = ctx.port && ctx.port->ring();
    // Each look that finds ringing, or the first one after it, restarts the full 4 seconds of
    // quiet.
    if (ringing || wasringing) end = ctx.clock.millis() + kRingQuietMs;
    wasringing = ringing;
    if (ctx.clock.millis() >= end) break;
    handlekeys(ctx, WaitKeys::Sysop);
    checkcarrier(ctx);
    // The call may end during the wait, by a sysop key or a lost carrier; the command is then not
    // sent.
    if (ctx.term.callended()) return;
    waitevent(ctx, end);
  }
  modemcmdcommand(ctx, call);
}

void waitsecondscommand(Context& ctx, const menu::CommandCall& call) {
  showmodem(ctx, seconds(call.first) * 1000, WaitKeys::Sysop);
}

void rejectcallscommand(Context& ctx, const menu::CommandCall& call) {
  const std::string text = joinwords({call.second, call.third});
  const std::int64_t start = ctx.clock.millis();
  const std::int64_t span = seconds(call.first);
  ctx.clock.sleep(100);
  sendcommand(ctx, "ATS0=1");
  std::int64_t end = start + span * 1000;
  while (ctx.clock.millis() < end) {
    std::string line = modemline(ctx, kRejectLineMax, kRejectLineMs);
    for (char& c : line) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    // A ring near the end gets time to connect: with a span of 60 the loop then runs until 90
    // seconds after the start, and a rejected caller sets it back to 60.
    if (line.find("RING") != std::string::npos) end = start + (span + kRingGraceSeconds) * 1000;
    if (line.rfind("CONNECT", 0) == 0) {
      reject(ctx, line, text);
      end = start + span * 1000;
    }
  }
}

void hangupcommand(Context& ctx, const menu::CommandCall&) {
  hangupmodem(ctx);
  if (ctx.port) ctx.port->setdtr(true);
}

}  // namespace board
