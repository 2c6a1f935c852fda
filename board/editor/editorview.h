// The full-screen editor's text as the caller's screen shows it: the ruler,
// a window of lines that follows the cursor, and the bytes that bring the
// screen up to date after each key (or after a bunch of keys at once).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/editor/editorkeys.h"
#include "board/editor/fullscreentext.h"
#include "board/editor/screenframe.h"

namespace board::editor {

// The two ruler rows at the top of every redraw.
inline constexpr std::string_view kRulerKeys =
    "  [^Q]=Save  [^A]=Abort  [^K]=Cut Line  [^G]=Glue  [^R]=Redraw   [Arrow Keys]";
inline constexpr std::string_view kRulerScale =
    "---------+---------+---------+---------+---------+---------+---------+---------";
inline constexpr int kRulerRows = 2;

class EditorView {
 public:
  // windowrows text lines below the ruler, on a terminal of screenrows rows.
  EditorView(FullScreenText& text, int windowrows, int screenrows);

  int windowrows() const { return frame_.windowrows(); }
  int firstline() const { return top_; }

  // Clears the screen and draws the ruler and the window.
  std::string redraw();
  // Edits the text by one key (Save and Abort are the caller's to act on).
  void apply(const EditorKeyDecoder::Key& key);
  // What changed on screen since the last redraw or render.
  std::string render();
  // The cursor below the window, where the editor's questions are asked.
  std::string leave();

 private:
  void follow();
  std::vector<std::string> rows() const;
  ScreenPlace cursorplace() const;

  FullScreenText& text_;
  ScreenFrame frame_;
  int top_ = 0;
  bool redrawwanted_ = false;
};

}  // namespace board::editor
