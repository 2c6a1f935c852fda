// input, inputnoecho and yesno: questions whose answers menu files read back
// through InputRet and YesNoRet.
#include <algorithm>
#include <array>

#include "board/menu/statements.h"
#include "board/menu/variablevalue.h"
#include "board/system/context.h"

namespace board::menu {
namespace {

// Larger limits are lowered to this: 200 gives 80.
constexpr std::int64_t kInputLimit = 80;
// A little over 23 days, used when no positive time is given.
constexpr std::int64_t kNoTimeLimitSeconds = 2000000;
constexpr std::string_view kInputUsage =
    "Syntax error: input statement\nUsage: input <character_limit> [print]\nExample: input 5 "
    "Enter a five letter word:\n         print You typed \"%entry%\".\n\n";
constexpr std::string_view kInputNoEchoUsage =
    "Syntax error: inputnoecho statement\nUsage: inputnoecho <character_limit> "
    "<time_limit_seconds>\nExample: inputnoecho 40 60\n    Gives up to 1 minute to input up "
    "to 40 characters.\n\n";

// The limit of input and inputnoecho; none after the syntax error is shown.
std::optional<std::size_t> characterlimit(Context& ctx, std::string_view first,
                                          std::string_view usage) {
  std::string_view error;
  std::int64_t limit = 0;
  if (first.empty()) {
    error = "Not enough parameters.\n";
  } else {
    limit = leadingnumber(first);
    if (limit <= 0) error = "Invalid parameter for <character_limit>\n";
  }
  if (!error.empty()) {
    ctx.term.printlocal("%s", {error});
    ctx.term.printlocal("%s", {usage});
    return std::nullopt;
  }
  // The limit is at least 1 here, so the cast to an unsigned type keeps its value.
  return static_cast<std::size_t>(std::min(limit, kInputLimit));
}

// One character from the caller's side by the deadline; none when time runs
// out or the line drops. A local call's caller is the sysop at the keyboard.
std::optional<int> linecharacter(Context& ctx, std::int64_t deadline) {
  // Input is looked for before the clock is read, so a character already waiting is taken even
  // when the deadline has passed.
  for (;;) {
    if (ctx.term.callended()) return std::nullopt;
    platform::Port* port = ctx.term.port();
    if (port != nullptr) {
      std::uint8_t byte = 0;
      // Tried before the carrier test, so bytes that arrived before the line dropped are still
      // delivered.
      if (ctx.term.takelinebyte(byte)) return byte;
      if (!port->carrier()) return std::nullopt;
    } else if (ctx.term.localkeywaiting()) {
      return ctx.term.localgetkey();
    }
    const std::int64_t remaining = deadline - ctx.clock.millis();
    if (remaining <= 0) return std::nullopt;
    // Waits on the port, or on the keyboard for a local call, and for no longer than the time
    // left. Waking without a character just goes round the loop again.
    const std::array<int, 1> fds{port != nullptr ? port->waitfd() : ctx.console->keyfd()};
    ctx.term.hooks().idle();
    ctx.clock.waitreadable(fds, remaining);
  }
}

}  // namespace

void inputcommand(Context& ctx, const CommandCall& call) {
  const std::optional<std::size_t> limit = characterlimit(ctx, call.first, kInputUsage);
  // Leaving here keeps the earlier answer in inputret.
  if (!limit) return;
  if (!call.second.empty()) {
    ctx.term.printdata(call.second);
    ctx.term.printboth(" ");
  }
  ctx.menu.values.inputret = ctx.term.inputline(*limit);
}

// Collects the characters itself, without echoing them. Return, the deadline, a dropped line or a
// full text ends the loop, and in each case what was typed so far is stored.
void inputnoechocommand(Context& ctx, const CommandCall& call) {
  const std::optional<std::size_t> limit = characterlimit(ctx, call.first, kInputNoEchoUsage);
  if (!limit) return;
  std::int64_t seconds = leadingnumber(call.second);
  if (seconds <= 0) seconds = kNoTimeLimitSeconds;
  // One deadline covers the whole answer, not each character: 60 gives 60000 milliseconds from
  // now.
  const std::int64_t deadline = ctx.clock.millis() + seconds * 1000;
  std::string text;
  for (;;) {
    const std::optional<int> ch = linecharacter(ctx, deadline);
    if (!ch || *ch == '\r') break;
    // Skipped so that the second half of a CR LF pair neither enters the text nor ends it.
    if (*ch == '\n') continue;
    // 8 is the backspace character; with nothing typed yet it has no effect.
    if (*ch == 8) {
      if (!text.empty()) text.pop_back();
      continue;
    }
    text.push_back(static_cast<char>(*ch));
    // The answer ends by itself at the limit, without Return: with a limit of 5, on the fifth
    // character.
    if (text.size() >= *limit) {
      ctx.term.printlocal("%s: (%d)\n", {"net.c", 81});
      break;
    }
  }
  ctx.menu.values.inputret = std::move(text);
}

void yesnocommand(Context& ctx, const CommandCall& call) {
  if (!call.first.empty()) {
    ctx.term.printdata(call.first);
    ctx.term.printboth(" ");
  }
  if (!call.second.empty()) {
    ctx.term.printdata(call.second);
    ctx.term.printboth(" ");
  }
  // Any answer other than Yes is stored as NO, so after this command menu files meet one of two
  // values.
  ctx.menu.values.yesnoret = ctx.term.askyesno() == line::Answer::Yes ? "YES" : "NO";
}

}  // namespace board::menu
