/*
 * Joins the text to its picture on the screen: apply passes a key to the text and moves the
 * window, and render or redraw hands the visible lines and the cursor to the frame, which answers
 * with the bytes to send. Rows and places are derived afresh from the text and top_ each time, so
 * several keys may be applied before one render.
 */
#include "board/editor/editorview.h"

namespace board::editor {

EditorView::EditorView(FullScreenText& text, int windowrows, int screenrows)
    : text_(text), frame_(kRulerRows, windowrows, screenrows) {}

std::string EditorView::redraw() {
  redrawwanted_ = false;
  follow();
  return frame_.redraw({kRulerKeys, kRulerScale}, rows(), top_, cursorplace());
}

void EditorView::apply(const EditorKeyDecoder::Key& key) {
  switch (key.key) {
    case EditKey::Char:
      text_.type(key.ch);
      break;
    case EditKey::CutLine:
      text_.cutline();
      break;
    case EditKey::Glue:
      text_.glue();
      break;
    case EditKey::OpenLine:
      text_.openline();
      break;
    case EditKey::Redraw:
      // Only noted here, since apply returns no bytes; the next render turns into a full redraw.
      redrawwanted_ = true;
      break;
    case EditKey::Enter:
      text_.enter();
      break;
    case EditKey::Backspace:
      text_.backspace();
      break;
    case EditKey::Delete:
      text_.deletekey();
      break;
    case EditKey::Tab:
      text_.tab();
      break;
    case EditKey::Up:
      text_.up();
      break;
    case EditKey::Down:
      text_.down();
      break;
    case EditKey::Left:
      text_.left();
      break;
    case EditKey::Right:
      text_.right();
      break;
    case EditKey::Home:
      text_.home();
      break;
    case EditKey::End:
      text_.end();
      break;
    case EditKey::PageUp:
      // Stops early at the first line.
      for (int i = 0; i < windowrows() && text_.up(); ++i) {
      }
      break;
    case EditKey::PageDown:
      // Running past the last line adds empty lines, because down creates the line it moves to.
      for (int i = 0; i < windowrows() && text_.down(); ++i) {
      }
      break;
    case EditKey::Save:
    case EditKey::Abort:
      break;
  }
  // The window follows every key, so keys answered together end where single ones would.
  follow();
}

std::string EditorView::render() {
  if (redrawwanted_) return redraw();
  follow();
  return frame_.update(rows(), top_, cursorplace());
}

std::string EditorView::leave() {
  return frame_.moveto({kRulerRows + windowrows() - 1, 0});
}

// The window moves only as far as it must to keep the cursor's line on it.
void EditorView::follow() {
  const int line = text_.cursor().line;
  if (line < top_) top_ = line;
  if (line >= top_ + windowrows()) top_ = line - windowrows() + 1;
}

std::vector<std::string> EditorView::rows() const {
  std::vector<std::string> out;
  const auto& lines = text_.lines();
  for (int i = 0; i < windowrows(); ++i) {
    const auto index = static_cast<std::size_t>(top_ + i);
    // Rows past the end of the text are blank, so the frame gets a full window and erases what
    // stood there.
    out.push_back(index < lines.size() ? lines[index] : std::string());
  }
  return out;
}

ScreenPlace EditorView::cursorplace() const {
  return {kRulerRows + text_.cursor().line - top_, text_.cursor().column};
}

}  // namespace board::editor
