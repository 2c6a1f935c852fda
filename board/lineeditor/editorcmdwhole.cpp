// The commands that act on the whole text: abort, clear and save.
#include "board/lineeditor/editorhandlers.h"
#include "board/system/context.h"

namespace board::mail {
namespace {

// The same item that typetext prints when the line limit ends the typing.
constexpr int kSavingItem = 317;
constexpr int kClearQuestionItem = 328;
constexpr int kClearedItem = 329;
constexpr int kAbortQuestionItem = 330;
constexpr int kAbortedItem = 331;

}  // namespace

CommandOutcome editabort(Context& ctx, const EditorCommand&) {
  ctx.term.printtext(kAbortQuestionItem);
  if (ctx.term.askyesno() == line::Answer::No) return CommandOutcome::Continue;
  ctx.term.printtext(kAbortedItem);
  // Frees the text before typing ends; editmessage then returns 0 and does not call savemessage.
  ctx.editor.text.release();
  return CommandOutcome::Abort;
}

CommandOutcome editclear(Context& ctx, const EditorCommand&) {
  ctx.term.printtext(kClearQuestionItem);
  if (ctx.term.askyesno() == line::Answer::No) return CommandOutcome::Continue;
  // Only the lines go: the header type and the check amount of this edit stay, and typing goes on.
  ctx.editor.text.lines.clear();
  ctx.term.printtext(kClearedItem);
  return CommandOutcome::Continue;
}

CommandOutcome editsave(Context& ctx, const EditorCommand&) {
  ctx.term.printtext(kSavingItem);
  // Writes nothing itself. Save ends the loop in typetext, and editmessage then calls savemessage.
  return CommandOutcome::Save;
}

}  // namespace board::mail
