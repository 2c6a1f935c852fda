// What the caller's screen shows of the full-screen editor, and the fewest
// bytes that turn it into the next frame: a scroll or a line inserted or
// deleted where the text moved, characters inserted or deleted inside a row,
// and cursor moves chosen by their length. Rows are 0-based screen rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace board::editor {

struct ScreenPlace {
  int row = 0;
  int column = 0;
};

class ScreenFrame {
 public:
  // The text window runs from screen row windowtop for windowrows rows; the
  // terminal has screenrows rows (rows below the window are kept blank).
  ScreenFrame(int windowtop, int windowrows, int screenrows);

  int windowrows() const { return static_cast<int>(shown_.size()); }

  // Clears the screen, draws the header rows from the top and the window.
  std::string redraw(const std::vector<std::string_view>& header,
                     const std::vector<std::string>& rows, int firstline, ScreenPlace cursor);
  // Brings the window to rows (text line firstline in its first row), cursor last.
  std::string update(const std::vector<std::string>& rows, int firstline, ScreenPlace cursor);
  // Moves the cursor only.
  std::string moveto(ScreenPlace place);

  const std::vector<std::string>& shown() const { return shown_; }

 private:
  void move(std::string& out, ScreenPlace to);
  void scroll(std::string& out, int lines);
  void shiftat(std::string& out, const std::vector<std::string>& rows);
  void updaterow(std::string& out, int index, const std::string& next);
  void write(std::string& out, std::string_view text);
  void clearbelow(std::string& out);

  int windowtop_;
  int screenrows_;
  std::vector<std::string> shown_;  // each row without trailing blanks
  int firstline_ = 0;
  ScreenPlace cursor_;
  bool lost_ = false;  // the cursor's place is not known (after the last column)
};

}  // namespace board::editor
