/*
 * Runs one full-screen edit from the first redraw to saving or aborting. fullscreenload may leave
 * a text in the context; fullscreenedit takes it up, then a Session reads codes from the terminal,
 * decodes them, applies them to the view and sends the resulting bytes until a key or a lost call
 * ends the loop. The stored text in the context is what passes between loading, editing and
 * saving.
 */
#include "board/editor/fullscreeneditor.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/editor/editorkeys.h"
#include "board/editor/editorview.h"
#include "board/editor/fullscreentext.h"
#include "board/lineeditor/editor.h"
#include "board/lineeditor/editorfiles.h"
#include "board/system/context.h"

namespace board::editor {
namespace {

constexpr int kDefaultScreenRows = 24;  // a caller's terminal that never said its size
// How long the rest of an escape sequence may take to arrive over a slow link.
constexpr std::int64_t kEscapeWaitMs = 250;

enum class EditEnd { Save, Abort, Gone };

// The editor reads keys with ESC and BEL let through and no pause prompt.
class EditorFlags {
 public:
  // Remembers both terminal settings before changing them, so the destructor puts back what was
  // there on whichever path the edit ends.
  explicit EditorFlags(line::Terminal& term)
      : term_(term), input_(term.inputactive()), keys_(term.editorkeys()) {
    term_.setinputactive(true);
    term_.seteditorkeys(true);
  }
  ~EditorFlags() {
    term_.setinputactive(input_);
    term_.seteditorkeys(keys_);
  }
  EditorFlags(const EditorFlags&) = delete;
  EditorFlags& operator=(const EditorFlags&) = delete;

 private:
  line::Terminal& term_;
  bool input_;
  bool keys_;
};

bool callgone(const Context& ctx) {
  return ctx.term.callended();
}

// Whether a key is already there or arrives within wait_ms.
bool keyarrives(line::Terminal& term, std::int64_t wait_ms) {
  if (term.haspushedbackkey() || term.keypending()) return true;
  term.flushline();
  platform::Clock& clock = term.clock();
  // The deadline is fixed once, so waking up for something else does not lengthen the wait. With
  // wait_ms 0 the loop looks at both inputs once and returns without waiting.
  const std::int64_t deadline = clock.millis() + wait_ms;
  platform::Port* port = term.locallogon() ? nullptr : term.port();
  for (;;) {
    if (term.localkeywaiting()) return true;
    if (port != nullptr && port->rxwaiting() > 0) return true;
    const std::int64_t left = deadline - clock.millis();
    if (left <= 0) return false;
    if (term.hooks().idle) term.hooks().idle();  // a hang-up is noticed while waiting too
    std::array<int, 2> fds{term.screen().console().keyfd(), port ? port->waitfd() : -1};
    clock.waitreadable(fds, left);
  }
}

int terminalrows(const Context& ctx) {
  const platform::Port* port = ctx.term.locallogon() ? nullptr : ctx.term.port();
  const int rows = port != nullptr ? port->windowsize().rows : 0;
  // A size too small for the ruler and one text line, or none at all, counts as the default; this
  // keeps the window at one row or more.
  return rows >= kRulerRows + 1 ? rows : kDefaultScreenRows;
}

// Tabs of a loaded file become blanks to the next multiple of 8.
std::string expandtabs(const std::string& line) {
  std::string out;
  for (char ch : line) {
    if (ch != '\t') {
      out += ch;
    } else {
      // The loop body runs before the test, so a tab already on a stop still moves on: "ab" gets 6
      // blanks to reach 8, and a text of 8 characters gets 8 to reach 16.
      do out += ' ';
      while (out.size() % 8 != 0);
    }
  }
  if (out.size() > kLineRoom) out.resize(kLineRoom);
  return out;
}

class Session {
 public:
  // The window is the smaller of what the user's setting asks for and what the terminal can hold
  // below the ruler: a setting of 24 gives 19 rows, but a 12-row terminal allows only 10.
  Session(Context& ctx, FullScreenText& text)
      : ctx_(ctx),
        view_(text,
              std::min(windowheight(ctx.term.screenrows(ctx.user.line.screenrows)),
                       terminalrows(ctx) - kRulerRows),
              terminalrows(ctx)) {}

  void redraw() { send(view_.redraw()); }

  EditEnd readkeys() {
    for (;;) {
      int code = ctx_.term.getkey();
      // Checked after each getkey and before the code is used, so nothing is decoded or applied
      // once the call has ended.
      if (callgone(ctx_)) return EditEnd::Gone;
      if (code == 0) continue;  // a local function key was handled, or its result waits
      std::optional<EditorKeyDecoder::Key> key = decoder_.feed(code);
      while (!key && decoder_.pending()) {
        // The wait starts anew for each byte of the sequence, so a slow link has the full time
        // between any two bytes.
        if (!keyarrives(ctx_.term, kEscapeWaitMs)) {
          decoder_.expire();
          break;
        }
        code = ctx_.term.getkey();
        if (callgone(ctx_)) return EditEnd::Gone;
        key = decoder_.feed(code);
      }
      if (!key) continue;
      if (key->key == EditKey::Save) return EditEnd::Save;
      if (key->key == EditKey::Abort) return EditEnd::Abort;
      // Save and Abort have returned by now, so the view gets only keys that edit, move or redraw.
      view_.apply(*key);
      // Keys that came together are answered together.
      if (!keyarrives(ctx_.term, 0)) send(view_.render());
    }
  }

  // Below the last row of the window, where the questions and texts go.
  void leave() {
    send(view_.leave());
    ctx_.term.setscreenpauseline(0);
    ctx_.term.putstring("\n\n");
  }

 private:
  void send(const std::string& bytes) {
    if (!bytes.empty()) ctx_.term.putstring(bytes);
  }

  Context& ctx_;
  EditorView view_;
  EditorKeyDecoder decoder_;
};

}  // namespace

// Examples: 24 rows give 19 text lines, 10 and fewer give 5, and 0 gives 20.
int windowheight(int screenrows) {
  if (screenrows >= 10) return screenrows - 5;
  if (screenrows >= 1) return 5;
  return 20;
}

std::int64_t fullscreenedit(Context& ctx, std::string_view path, mail::HeaderType type) {
  mail::EditorText& stored = ctx.editor.text;
  stored.header = type;
  FullScreenText text;
  if (stored.pending) text.settext(stored.lines);
  // Cleared once taken up, so a later edit does not start from the same loaded text again.
  stored.pending = false;

  EditorFlags flags(ctx.term);
  Session session(ctx, text);
  for (;;) {
    // Redrawn on each round, because the abort question has written over the screen and the
    // frame's record no longer matches it.
    session.redraw();
    const EditEnd end = session.readkeys();
    if (end == EditEnd::Gone) return 0;
    session.leave();
    if (end == EditEnd::Save) {
      // Must precede savemessage, which is handed only the context and the path and not this local
      // text.
      stored.lines = text.savedlines();
      ctx.term.printboth("Saving...\n\n");
      return mail::savemessage(ctx, path);
    }
    ctx.term.printboth("abort message\nare you sure? ");
    if (ctx.term.askyesno() == line::Answer::Yes) {
      ctx.term.printboth("Aborted\n\n");
      stored.release();
      return 0;
    }
    // A call lost during the question must not lead back into another redraw.
    if (callgone(ctx)) return 0;
  }
}

int fullscreenload(Context& ctx, std::string_view path) {
  mail::LoadedLines loaded =
      mail::loadtextlines(ctx.files, path, kLastColumn + 1, kFullScreenLines + 1);
  // The earlier text goes before the status is looked at, so a file that is too long does not
  // leave the old lines behind.
  ctx.editor.text.release();
  if (loaded.status == mail::LoadStatus::TooLong) return 1;
  for (std::string& line : loaded.lines) line = expandtabs(line);
  ctx.editor.text.lines = std::move(loaded.lines);
  // Any other status also returns 0, but with nothing pending, and the next edit starts with an
  // empty text.
  ctx.editor.text.pending = loaded.status == mail::LoadStatus::Loaded;
  return 0;
}

void wirefullscreeneditor(Context& ctx) {
  mail::EditorSeams& seams = ctx.editor.seams;
  // The function objects are stored inside ctx and refer back to it, so ctx must stay at the same
  // address for as long as they can be called.
  seams.fullscreenedit = [&ctx](std::string_view path, mail::HeaderType type) {
    return fullscreenedit(ctx, path, type);
  };
  seams.fullscreenload = [&ctx](std::string_view path) { return fullscreenload(ctx, path); };
}

}  // namespace board::editor
