// The commands that show the text or the help: nothing here changes the text.
#include "board/lineeditor/editorhandlers.h"
#include "board/system/context.h"

namespace board::mail {
namespace {

constexpr int kListErrorItem = 318;
constexpr int kPrintErrorItem = 319;

// A text with lastline 0 fails for every range, because last would have to be at least 1 and at
// most 0. Both callers then print their error item.
bool withintext(const LineRange& range, int lastline) {
  return range.first >= 1 && range.first <= range.last && range.last <= lastline;
}

// Prints each line of the range until the caller presses a key.
template <typename PrintLine>
void showrange(Context& ctx, const LineRange& range, PrintLine printline) {
  // The index n - 1 is not checked here: the range must have passed withintext first.
  const std::vector<std::string>& lines = ctx.editor.text.lines;
  for (int n = range.first; n <= range.last; ++n) {
    printline(n, lines[static_cast<std::size_t>(n - 1)]);
    if (ctx.term.callended()) return;
    if (ctx.term.checkkey()) {
      // Takes the key that stopped the output, so that it does not turn up as the first character
      // of the next typed line.
      ctx.term.getkey();
      return;
    }
  }
}

}  // namespace

CommandOutcome edithelp(Context& ctx, const EditorCommand&) {
  ctx.term.viewfile(ctx.config.textdir + "\\editor.hlp", "");
  return CommandOutcome::Continue;
}

CommandOutcome editlist(Context& ctx, const EditorCommand& command) {
  const int lastline = ctx.editor.text.lastline();
  const LineRange range = parserange(command.arguments, lastline, RangeSeparator::Any);
  if (!withintext(range, lastline)) {
    ctx.term.printtext(kListErrorItem);
    return CommandOutcome::Continue;
  }
  showrange(ctx, range, [&ctx](int n, const std::string& text) {
    // Three columns of number, a colon, a blank and up to 74 characters make 79, one less than an
    // 80-column row. Longer lines are cut in the list only; the stored text stays whole.
    ctx.term.printboth("%3d: %.74s\n", {n, text});
  });
  return CommandOutcome::Continue;
}

CommandOutcome editprint(Context& ctx, const EditorCommand& command) {
  const int lastline = ctx.editor.text.lastline();
  const LineRange range = parserange(command.arguments, lastline, RangeSeparator::Any);
  if (!withintext(range, lastline)) {
    ctx.term.printtext(kPrintErrorItem);
    return CommandOutcome::Continue;
  }
  // Unlike editlist this shows no number and does not cut the line to 74 characters, so the caller
  // sees the text itself.
  showrange(ctx, range, [&ctx](int, const std::string& text) {
    ctx.term.printdata(text);
    ctx.term.putboth('\n');
  });
  return CommandOutcome::Continue;
}

}  // namespace board::mail
