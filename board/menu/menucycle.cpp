/*
 * Runs one turn of the menu loop in a fixed order: time check, prompt, activity text, key wait,
 * then the chosen entry. The call is tested for its end after the time check and after each wait
 * for input, so no entry is chosen for a caller who is gone. A key that opens a command line leads
 * to a whole line being read; another key goes on as a text of one character.
 */
#include "board/menu/menucycle.h"

#include "board/menu/activity.h"
#include "board/menu/builtinvariables.h"
#include "board/nodes/notepoll.h"
#include "board/system/context.h"

namespace board::menu {
namespace {

constexpr int kOutOfTimeItem = 150;
constexpr int kLastMinuteItem = 151;
constexpr int kMinutesLeftItem = 152;
constexpr int kMenuIdleLogoffItem = 153;
constexpr std::size_t kCommandLineWidth = 79;

bool openscommandline(int key) {
  return key == ' ' || key == '/' || key == ';' || key == '\\';
}

}  // namespace

// With 0 or 1 minutes left the last-minute item shows, with 2 to 11 the count, and from 12 on
// nothing.
void timewarning(Context& ctx) {
  const std::int64_t left = callminutes(ctx).left;
  if (left < 0) {
    ctx.term.printtext(kOutOfTimeItem);
    ctx.term.endcall(line::CallEnd::TimeUsedUp);
    return;
  }
  if (left <= 1)
    ctx.term.printtext(kLastMinuteItem);
  else if (left <= 11)
    ctx.term.printtext(kMinutesLeftItem, {static_cast<long long>(left)});
}

// The prompt's wait has an idle text of its own; any way out of it restores the other.
int waitatprompt(Context& ctx) {
  struct IdleText {
    line::Terminal& term;
    explicit IdleText(line::Terminal& t) : term(t) { term.setidlelogoffitem(kMenuIdleLogoffItem); }
    ~IdleText() { term.setidlelogoffitem(line::kIdleLogoffItem); }
  } idletext(ctx.term);
  return waitformenukey(ctx);
}

void menucycle(Context& ctx) {
  timewarning(ctx);
  if (ctx.term.callended()) return;
  showprompt(ctx);
  setactivity(ctx, ctx.menu.prefix, kActivityRefresh);
  const int key = waitatprompt(ctx);
  if (ctx.term.callended()) return;
  if (openscommandline(key)) {
    // The caller sees "/" whichever of the four keys was pressed, and that key is not part of the
    // line.
    ctx.term.printboth("/");
    const std::string line = ctx.term.inputline(kCommandLineWidth);
    if (ctx.term.callended()) return;
    chooseentry(ctx, line, KeyMode::CommandLine);
  } else {
    chooseentry(ctx, std::string(1, static_cast<char>(key)), KeyMode::SingleKey);
  }
}

}  // namespace board::menu
