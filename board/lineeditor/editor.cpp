/*
 * Runs one edit from start to finish: editfilemode loads an existing file into ctx.editor.text,
 * editmessage lets the caller type, and savemessage puts a header before the lines and writes
 * both. That shared text carries the header type, the check amount, the lines and the pending flag
 * from step to step. In the line editor pending marks lines loaded for the coming edit, so
 * loadtextfile has to run before editmessage, which otherwise starts without lines.
 */
#include "board/lineeditor/editor.h"

#include <string>

#include "board/lineeditor/editorcaller.h"
#include "board/lineeditor/editorcommands.h"
#include "board/lineeditor/editorheader.h"
#include "board/lineeditor/editortyping.h"
#include "board/system/context.h"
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

// While either editor runs other nodes see that the caller is writing; what
// they saw before comes back however the edit ends.
class WritingLocation {
 public:
  explicit WritingLocation(Context& ctx) : seams_(ctx.editor.seams) {
    if (!seams_.location || !seams_.setlocation) return;
    // The old location is read before the new one is set; the other way round the destructor would
    // bring back the editor's own. restore_ stays false when either seam is unset, so the
    // destructor then calls nothing.
    previous_ = seams_.location();
    seams_.setlocation(ctx.texts.itemtext(kEditorLocationItem), kEditorLocationPriority);
    restore_ = true;
  }
  ~WritingLocation() {
    if (restore_) seams_.setlocation(previous_.text, previous_.priority);
  }
  WritingLocation(const WritingLocation&) = delete;
  WritingLocation& operator=(const WritingLocation&) = delete;

 private:
  const EditorSeams& seams_;
  bool restore_ = false;
  Location previous_;
};

// While the line editor runs tabs pass through the terminal layer as typed.
class EditorActive {
 public:
  // Keeps the flag as it was instead of assuming false, so an edit begun while it was already set
  // leaves it set.
  explicit EditorActive(line::Terminal& term) : term_(term), was_(term.editoractive()) {
    term_.seteditoractive(true);
  }
  ~EditorActive() { term_.seteditoractive(was_); }
  EditorActive(const EditorActive&) = delete;
  EditorActive& operator=(const EditorActive&) = delete;

 private:
  line::Terminal& term_;
  bool was_;
};

// Typing and commands until the caller saves, aborts or fills the last line.
CommandOutcome typetext(Context& ctx) {
  EditorText& text = ctx.editor.text;
  std::string carry;
  while (text.counter() <= kEditorLines) {
    std::string typed = typeline(ctx.term, carry);
    // The end of the call is tested before the line is looked at, so a line cut off by a hang-up
    // is neither run as a command nor stored.
    if (ctx.term.callended()) return CommandOutcome::Abort;
    if (const std::optional<EditorCommand> command = parsecommand(typed)) {
      const CommandOutcome outcome = runcommand(ctx, *command);
      if (outcome != CommandOutcome::Continue) return outcome;
      continue;
    }
    text.lines.push_back(std::move(typed));
  }
  // Reached only when the line limit ends the loop. The text is then saved without a question, and
  // the saving item is printed here because editsave does not run on this path.
  ctx.term.printtext(kLineLimitItem, {kEditorLines});
  ctx.term.printtext(kSavingItem);
  return CommandOutcome::Save;
}

}  // namespace

std::int64_t editmessage(Context& ctx, std::string_view path, HeaderType type,
                         std::int32_t checkamount) {
  // Set before the editor is chosen, so that it covers the full-screen editor too and ends only
  // after the save.
  WritingLocation location(ctx);
  EditorText& text = ctx.editor.text;
  text.header = type;
  text.checkamount = checkamount;
  if (fullscreenflag(ctx) && ctx.editor.seams.fullscreenedit)
    return ctx.editor.seams.fullscreenedit(path, type);

  EditorActive active(ctx.term);
  // Lines from loadtextfile survive only while pending is set. Clearing the flag next uses it up,
  // so a later edit does not start with them by mistake.
  if (!text.pending) text.lines.clear();
  text.pending = false;
  ctx.term.printtext(kBannerItem, {kEditorLines});
  if (typetext(ctx) != CommandOutcome::Save) return 0;
  return savemessage(ctx, path);
}

std::int64_t savemessage(Context& ctx, std::string_view path, Placement placement) {
  EditorText& text = ctx.editor.text;
  const line::ItemText itemtext = [&ctx](int n) { return ctx.texts.itemtext(n); };
  HeaderFields fields;
  fields.caller = callernames(ctx);
  fields.date = line::longdate(ctx.clock.local(), itemtext);
  fields.checkamount = text.checkamount;
  const std::string header =
      messageheader(text.header, fields, itemtext, ctx.term.hooks().badformat);
  const std::int64_t bytes = savetextlines(ctx.files, path, header, text.lines, placement);
  // The release waits until savetextlines has read the lines. With an empty path they stay for the
  // save that follows.
  if (!path.empty()) text.release();
  return bytes;
}

int loadtextfile(Context& ctx, std::string_view path) {
  EditorText& text = ctx.editor.text;
  LoadedLines loaded = loadtextlines(ctx.files, path, kEditorLineLength, kEditorLoadLimit);
  // Whatever was held before goes even when the new file proves too long. pending is set only
  // after this release.
  text.release();
  if (loaded.status == LoadStatus::TooLong) return 1;
  text.lines = std::move(loaded.lines);
  // A file that could not be opened leaves no lines and pending false, yet the result is 0 as
  // after a good load; only a text too long gives 1.
  text.pending = loaded.status == LoadStatus::Loaded;
  return 0;
}

std::int64_t editfilemode(Context& ctx, std::string_view path) {
  // fileexists answers 0 for a file that is there.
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
  } else {
    ctx.editor.text.release();  // a new file starts empty, whatever was loaded before
  }
  return editmessage(ctx, path, HeaderType::None);
}

}  // namespace board::mail
