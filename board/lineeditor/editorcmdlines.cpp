// The commands that change lines of the text: delete, edit, insert and remove.
#include <cstdint>

#include "board/lineeditor/editorhandlers.h"
#include "board/system/context.h"

namespace board::mail {
namespace {

constexpr int kDeleteAskItem = 320;
constexpr int kDeleteErrorItem = 321;
constexpr int kRemovedItem = 322;
constexpr int kNothingToRemoveItem = 323;
constexpr int kInsertAskItem = 324;
constexpr int kInsertTooManyItem = 325;
constexpr int kInsertErrorItem = 326;
constexpr int kInsertLineItem = 327;
constexpr int kChangeAskItem = 332;
constexpr int kChangeErrorItem = 333;
constexpr int kChangeOldLineItem = 334;
constexpr int kChangePromptItem = 335;

// The range of the arguments, or the one line asked for when none was given.
LineRange rangeorasked(Context& ctx, const EditorCommand& command, RangeSeparator separator,
                       int askitem) {
  LineRange range = parserange(command.arguments, ctx.editor.text.lastline(), separator);
  if (!range.given) {
    // An answer of 0 becomes the range 0 to 0, which fails the callers' test for first < 1 and so
    // prints their error item.
    const int n = asklinenumber(ctx, askitem);
    range = LineRange{n, n, true};
  }
  return range;
}

// n counts from 1. It may be one past the last line, which gives end(), as erase and insert need;
// a larger n or one below 1 is not allowed.
std::vector<std::string>::iterator lineat(std::vector<std::string>& lines, int n) {
  return lines.begin() + (n - 1);
}

}  // namespace

CommandOutcome editdelete(Context& ctx, const EditorCommand& command) {
  std::vector<std::string>& lines = ctx.editor.text.lines;
  const int lastline = ctx.editor.text.lastline();
  LineRange range = parserange(command.arguments, lastline, RangeSeparator::Any);
  if (!range.given) {
    // Asks here and not through rangeorasked, so that an answer of 0 drops the command without an
    // error item.
    const int n = asklinenumber(ctx, kDeleteAskItem);
    if (n == 0) return CommandOutcome::Continue;
    range = LineRange{n, n, true};
  }
  // The line being typed (one past the text) may end the range; it holds nothing to delete.
  if (range.first < 1 || range.last < range.first ||
      static_cast<std::int64_t>(range.last) > std::int64_t{lastline} + 1) {
    ctx.term.printtext(kDeleteErrorItem);
    return CommandOutcome::Continue;
  }
  // With five lines, 4-6 is cut to 4-5 and erases two lines, while 6-6 becomes first 6, last 5 and
  // erases nothing. A range that ends at 7 has already been refused above.
  const int last = range.last < lastline ? range.last : lastline;
  if (range.first <= last) lines.erase(lineat(lines, range.first), lineat(lines, last + 1));
  return CommandOutcome::Continue;
}

CommandOutcome editchange(Context& ctx, const EditorCommand& command) {
  std::vector<std::string>& lines = ctx.editor.text.lines;
  const LineRange range = rangeorasked(ctx, command, RangeSeparator::DashOnly, kChangeAskItem);
  // The whole range is tested before the first prompt, so lineat stays inside the text for each n
  // and a bad range changes no line.
  if (range.first < 1 || range.last < range.first || range.last > ctx.editor.text.lastline()) {
    ctx.term.printtext(kChangeErrorItem);
    return CommandOutcome::Continue;
  }
  for (int n = range.first; n <= range.last; ++n) {
    std::string& text = *lineat(lines, n);
    ctx.term.printtext(kChangeOldLineItem, {text});
    ctx.term.printtext(kChangePromptItem);
    std::string typed = ctx.term.inputline(kEditorLineLength);
    // Leaves before the assignment, so the line being changed when the call ends keeps its old
    // text; lines changed earlier keep their new one.
    if (ctx.term.callended()) break;
    text = std::move(typed);
  }
  return CommandOutcome::Continue;
}

CommandOutcome editinsert(Context& ctx, const EditorCommand& command) {
  std::vector<std::string>& lines = ctx.editor.text.lines;
  const LineRange range = rangeorasked(ctx, command, RangeSeparator::DashOnly, kInsertAskItem);
  // first may equal counter(), the line about to be typed, which adds at the end of the text. The
  // test also makes the count below at least 1.
  if (range.last < range.first || range.first < 1 || range.first > ctx.editor.text.counter()) {
    ctx.term.printtext(kInsertErrorItem);
    return CommandOutcome::Continue;
  }
  // Counted in 64 bits, since a range from 1 to the largest int would overflow if 1 were added in
  // int. With ten lines, 3-5 gives a count of 3 and a total of 13 to hold against the limit.
  const std::int64_t count = std::int64_t{range.last} - range.first + 1;
  if (ctx.editor.text.lastline() + count > kEditorInsertLimit) {
    ctx.term.printtext(kInsertTooManyItem, {kEditorLines});
    return CommandOutcome::Continue;
  }
  lines.insert(lineat(lines, range.first), static_cast<std::size_t>(count), std::string());
  for (int n = range.first; n <= range.last; ++n) {
    ctx.term.printtext(kInsertLineItem, {n});
    std::string typed = ctx.term.inputline(kEditorLineLength);
    // The lines not yet typed stay in the text as empty ones.
    if (ctx.term.callended()) break;
    *lineat(lines, n) = std::move(typed);
  }
  return CommandOutcome::Continue;
}

CommandOutcome editremovelast(Context& ctx, const EditorCommand&) {
  std::vector<std::string>& lines = ctx.editor.text.lines;
  // pop_back on an empty vector is undefined, so this test must come first.
  if (lines.empty()) {
    ctx.term.printtext(kNothingToRemoveItem);
    return CommandOutcome::Continue;
  }
  lines.pop_back();
  ctx.term.printtext(kRemovedItem);
  return CommandOutcome::Continue;
}

}  // namespace board::mail
