// if and ifnot: compare two texts and jump when the test holds.
#include "board/menu/gotocommands.h"
#include "board/menu/statements.h"
#include "board/menu/variablevalue.h"
#include "board/system/context.h"
#include "line/textutil.h"
#include "platform/asciitext.h"

namespace board::menu {
namespace {

constexpr std::string_view kIfUsage =
    "Syntax error: if statement\nUsage: if <arg1> <operator> <arg2> goto <menu.mnu>\nwhere "
    "<operator> is \"==\", \"<\",  \">\", or \"@\".\n\n";

std::string_view skipblanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

void syntaxerror(Context& ctx, std::string_view message) {
  ctx.term.printlocal("%s", {message});
  ctx.term.printlocal("%s", {kIfUsage});
}

// None when the statement cannot be read; otherwise whether the test holds
// and where to go.
std::optional<bool> evaluate(Context& ctx, const CommandCall& call, std::string& target) {
  if (call.first.empty() || call.second.empty()) {
    syntaxerror(ctx, "Not enough parameters.\n");
    return std::nullopt;
  }
  const std::string_view arg1 = skipblanks(call.first);
  // The whole remainder is put in upper case so that "goto" is found however it is written; the
  // target therefore comes out in upper case too.
  const std::string rest = platform::uppercopy(skipblanks(call.second));
  const std::size_t found = rest.find("GOTO");
  if (found == std::string::npos) {
    syntaxerror(ctx, "If statement must have a 'goto'.\n");
    return std::nullopt;
  }
  target = std::string(skipblanks(std::string_view(rest).substr(found + 4)));
  // Leaves out the one character before GOTO, the space: in "== YES GOTO A.MNU" GOTO is found at
  // 7, and the test is the first 6 characters, "== YES".
  std::string_view test = std::string_view(rest).substr(0, found > 0 ? found - 1 : 0);
  // With one "=" gone, "== YES" becomes "= YES", so each operator is one character followed by a
  // space.
  if (test.starts_with("==")) test.remove_prefix(1);
  if (test.size() < 2 || test[1] != ' ') {
    syntaxerror(ctx, "Unknown operator.\n");
    return std::nullopt;
  }
  const char op = test[0];
  const std::string_view arg2 = skipblanks(test.substr(2));
  // "=" and "@" compare texts without regard to case, while "<" and ">" compare leading numbers,
  // so 9 < 10 holds although "9" sorts after "10" as text.
  switch (op) {
    case '=':
      return platform::equalnocase(arg1, arg2);
    case '<':
      return leadingnumber32(arg1) < leadingnumber32(arg2);
    case '>':
      return leadingnumber32(arg1) > leadingnumber32(arg2);
    case '@':
      return line::wildmatch(arg2, arg1, line::MatchCase::Ignore);
    default:
      ctx.term.printlocal("if: unknown operator '%c'\n\n", {op});
      // Counts as a test that does not hold rather than an unreadable statement, so ifnot still
      // jumps.
      return false;
  }
}

void conditionalgoto(Context& ctx, const CommandCall& call, bool inverted) {
  std::string target;
  const std::optional<bool> holds = evaluate(ctx, call, target);
  // An unreadable statement jumps for neither if nor ifnot, which is why none is kept apart from
  // false.
  if (!holds) return;
  if (*holds != inverted) gotomenu(ctx, target);
}

}  // namespace

void ifcommand(Context& ctx, const CommandCall& call) {
  conditionalgoto(ctx, call, platform::equalnocase(call.command, "not"));
}

void ifnotcommand(Context& ctx, const CommandCall& call) {
  conditionalgoto(ctx, call, true);
}

}  // namespace board::menu
