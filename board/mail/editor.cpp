/*
 * Edits and saves one text held in ctx.editor.text. editmessage notes the header type and check
 * amount there, then either hands over to an installed full-screen editor or collects lines in
 * typetext and lets savemessage put a header before them and write them out. editfilemode loads an
 * existing file first; the pending flag set by loadtextfile tells editmessage to keep those lines
 * instead of starting empty.
 */
#include "board/mail/editor.h"

#include <string>

#include "board/mail/editorcaller.h"
#include "board/mail/editorcommands.h"
#include "board/mail/editorheader.h"
#include "board/mail/editortyping.h"
#include "line/dates.h"

namespace board::mail {
namespace {

constexpr int kEditorLocationItem = 315;
constexpr int kBannerItem = 316;
constexpr int kSavingItem = 317;
constexpr int kLineLimitItem = 337;
constexpr int kLoadingItem = 307;
constexpr int kTooLongItem = 308;
constexpr int kEditorLocationPriority = 50;

// While an editor runs: tabs pass through the terminal layer and other nodes
// see that the caller is writing. Both are put back however the edit ends.
class EditorActivity {
 public:
  // The location changes only when both seams are installed, because the old one must be read
  // before it can be put back.
  explicit EditorActivity(Context& ctx) : ctx_(ctx), wasactive_(ctx.term.editoractive) {
    ctx_.term.editoractive = true;
    const EditorSeams& seams = ctx_.editor.seams;
    if (seams.location && seams.setlocation) {
      previous_ = seams.location();
      seams.setlocation(ctx_.texts.itemtext(kEditorLocationItem), kEditorLocationPriority);
      restore_ = true;
    }
  }
  // Puts back the earlier flag rather than false, so an edit started inside another leaves the
  // outer one marked active.
  ~EditorActivity() {
    ctx_.term.editoractive = wasactive_;
    if (restore_) ctx_.editor.seams.setlocation(previous_.text, previous_.priority);
  }
  EditorActivity(const EditorActivity&) = delete;
  EditorActivity& operator=(const EditorActivity&) = delete;

 private:
  Context& ctx_;
  bool wasactive_;
  bool restore_ = false;
  Location previous_;
};

// Typing and commands until the caller saves, aborts or fills the last line.
CommandOutcome typetext(Context& ctx) {
  EditorText& text = ctx.editor.text;
  std::string carry;
  while (text.counter() <= kEditorLines) {
    std::string typed = typeline(ctx.term, carry);
    // Tested before the line is parsed or stored, so whatever typeline returned as the call ended
    // is neither run as a command nor added, and nothing is saved.
    if (ctx.term.logoffstate == 2) return CommandOutcome::Abort;
    if (const std::optional<EditorCommand> command = parsecommand(typed)) {
      const CommandOutcome outcome = runcommand(ctx, *command);
      if (outcome != CommandOutcome::Continue) return outcome;
      continue;
    }
    text.lines.push_back(std::move(typed));
  }
  // A full text is saved, not dropped: running out of lines counts as the save command.
  ctx.term.printtext(kLineLimitItem, {kEditorLines});
  ctx.term.printtext(kSavingItem);
  return CommandOutcome::Save;
}

}  // namespace

// Returns what the save reports, or 0 when the caller aborts. The activity object comes first so
// that every return, the full-screen one included, restores the terminal flag and location.
std::int64_t editmessage(Context& ctx, std::string_view path, HeaderType type,
                         std::int32_t checkamount) {
  EditorActivity activity(ctx);
  EditorText& text = ctx.editor.text;
  text.header = type;
  text.checkamount = checkamount;
  if (fullscreenflag(ctx) && ctx.editor.seams.fullscreenedit)
    return ctx.editor.seams.fullscreenedit(path, type);

  // pending serves one edit only: loaded lines survive this clear, and the flag is then dropped so
  // that the next edit starts empty.
  if (!text.pending) text.lines.clear();
  text.pending = false;
  ctx.term.printtext(kBannerItem, {kEditorLines});
  if (typetext(ctx) != CommandOutcome::Save) return 0;
  return savemessage(ctx, path);
}

// Takes the header type and check amount from the shared text, so editmessage or another caller
// must have set them before. The date is that of saving, not of the start of typing.
std::int64_t savemessage(Context& ctx, std::string_view path, Placement placement) {
  if (fullscreenflag(ctx) && ctx.editor.seams.fullscreensave)
    return ctx.editor.seams.fullscreensave(path);
  EditorText& text = ctx.editor.text;
  const line::ItemText itemtext = [&ctx](int n) { return ctx.texts.itemtext(n); };
  HeaderFields fields;
  fields.caller = callernames(ctx);
  fields.date = line::longdate(ctx.clock.local(), itemtext);
  fields.checkamount = text.checkamount;
  const std::string header =
      messageheader(text.header, fields, itemtext, ctx.term.hooks().badformat);
  const std::int64_t bytes = savetextlines(ctx.files, path, header, text.lines, placement);
  // Released only after the lines are written; with an empty path they stay in memory for further
  // use.
  if (!path.empty()) text.release();
  return bytes;
}

// Returns 1 only for a text over the limit. Any other status gives 0, and unless it is Loaded,
// pending stays false and the next edit starts empty. The old text is released before the new
// lines are moved in, so it is gone even when the load is refused.
int loadtextfile(Context& ctx, std::string_view path) {
  EditorText& text = ctx.editor.text;
  LoadedLines loaded = loadtextlines(ctx.files, path, kEditorLineLength, kEditorLoadLimit);
  text.release();
  if (loaded.status == LoadStatus::TooLong) return 1;
  text.lines = std::move(loaded.lines);
  text.pending = loaded.status == LoadStatus::Loaded;
  return 0;
}

std::int64_t editfilemode(Context& ctx, std::string_view path) {
  // 0 means that the file is there; for a new file, loading is skipped and editing begins
  // directly.
  if (line::TrackedFiles::fileexists(path) == 0) {
    if (fullscreenflag(ctx) && ctx.editor.seams.fullscreenload) {
      if (ctx.editor.seams.fullscreenload(path) == 1) {
        ctx.term.printboth("File is too long to load\n\n");
        return 0;
      }
    } else {
      ctx.term.printtext(kLoadingItem);
      if (loadtextfile(ctx, path) == 1) {
        ctx.term.printtext(kTooLongItem);
        return 0;
      }
      ctx.term.viewfile(path, "", line::ViewMode::Numbered);
    }
  }
  return editmessage(ctx, path, HeaderType::None);
}

}  // namespace board::mail
