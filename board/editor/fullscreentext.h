// The text of the full-screen editor and what each key does to it. Only the
// text and the cursor live here; what the caller's screen shows is worked out
// from them afterwards (screenframe.h), so every edit is a plain change of lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace board::editor {

inline constexpr int kFullScreenLines = 1000;     // lines 0 to 999
inline constexpr int kLastColumn = 78;            // the cursor's columns are 0 to 78
inline constexpr std::size_t kLineRoom = 80;      // no line ever holds more characters
inline constexpr int kWrapLevels = 5;             // how far a paragraph may ripple down
inline constexpr int kWrapSearchStart = 40;       // a word wrap looks for a blank down to here
inline constexpr std::size_t kLongestJoin = 117;  // more than this cannot be wrapped at all

struct Cursor {
  int line = 0;
  int column = 0;
};

class FullScreenText {
 public:
  FullScreenText() : lines_(1) {}

  const std::vector<std::string>& lines() const { return lines_; }
  const Cursor& cursor() const { return cursor_; }
  const std::string& cutbuffer() const { return cut_; }

  // Replaces the text (a loaded file); the cursor goes home.
  void settext(std::vector<std::string> lines);
  // The lines as they are saved: trailing blanks and empty lines at the end gone.
  std::vector<std::string> savedlines() const;

  // The editing keys. False when the key could do nothing (the text is full,
  // the cursor is at an edge); the text is then unchanged.
  bool type(char ch);
  bool enter();
  bool backspace();
  bool deletekey();
  bool tab();
  bool up();
  bool down();
  bool left();
  bool right();
  void home();
  void end();
  void cutline();
  bool glue();
  bool openline();

 private:
  struct Place {
    int line;
    int column;
  };
  std::string& at(int line) { return lines_[static_cast<std::size_t>(line)]; }
  bool insertline(int before, std::string text);
  // Creates lines up to line and pads it with blanks to column.
  bool reach(int line, int column);
  void trimline(int line);
  // Frees count blanks at place, wrapping words down the text when the line is
  // full; returns where the room is, or nothing when no room could be made.
  bool makeroom(Place& place, std::size_t count, int level, bool cursorrides);
  bool opennewline(Place& place, int level);
  // Moves what fits of line from onto the end of the line above it.
  void joinup(int from);

  std::vector<std::string> lines_;
  Cursor cursor_;
  std::string cut_;
};

// Length of text without its trailing blanks.
std::size_t trimmedlength(const std::string& text);

}  // namespace board::editor
