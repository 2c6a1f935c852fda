// The editing model: the lines of the text, the cursor and the view over the
// 20-row window, the line block and the flags. Nothing here draws; the screen
// reads this state and the key loop calls these operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scrnedit {

inline constexpr int kMaxLineLength = 255;
inline constexpr int kMaxColumn = 256;   // one past the longest line
inline constexpr int kMaxLines = 65535;  // the line count is 16 bits
inline constexpr int kWindowRows = 20;
inline constexpr int kWindowColumns = 80;
inline constexpr int kTabWidth = 8;

enum class TypingMode { Insert, Overwrite };

// Lines from begin up to but not including end; a block only while begin < end
// and the begin mark has been set (0 is no line).
struct Block {
  int begin = 0;
  int end = 0;
  bool exists() const { return begin >= 1 && begin < end; }
  bool contains(int line) const { return exists() && line >= begin && line < end; }
  int size() const { return exists() ? end - begin : 0; }
};

class Editor {
 public:
  Editor();

  // A freshly loaded text: line 1, column 1, not modified, no block.
  void settext(std::vector<std::string> lines);
  // New: one empty line.
  void clear() { settext({}); }

  const std::vector<std::string>& lines() const { return lines_; }
  int linecount() const { return static_cast<int>(lines_.size()); }
  const std::string& linetext(int line) const { return lines_[line - 1]; }
  int line() const { return line_; }      // from 1
  int column() const { return column_; }  // from 1, up to kMaxColumn
  // Display index shown on window row 1: 0 the top sentinel, 1.. the lines,
  // linecount()+1 the bottom sentinel.
  int topline() const { return top_; }
  int firstcolumn() const { return first_column_; }  // column shown at the window's left edge
  const Block& block() const { return block_; }
  TypingMode mode() const { return mode_; }
  bool modified() const { return modified_; }
  void setmodified(bool on) { modified_ = on; }

  // Keys in the text. Operations that return bool refuse (false) when the
  // text would pass the line-count limit; nothing changes then.
  void type(std::uint8_t ch);
  bool enter();
  void backspace();
  void deletechar();
  void tab();
  void left();
  void right();
  void up();
  void down();
  void home();
  void end();
  void pageup();
  void pagedown();
  void firstline();
  void lastline();
  void toggleinsert();
  bool insertline();
  void deleteline();

  // Block commands.
  void markbegin() { block_.begin = line_; }
  void markend() { block_.end = line_; }
  void hideblock() { block_.end = block_.begin; }
  bool copyblock();
  void moveblock();
  void deleteblock();
  std::vector<std::string> blocklines() const;

 private:
  std::string& current() { return lines_[line_ - 1]; }
  void edited() { modified_ = true; }
  // Lines inserted at index `at` (1-based; they become lines at..at+count-1)
  // and lines removed from `at`: marks and lines below move with the text.
  void insertlines(int at, const std::vector<std::string>& lines);
  void eraselines(int at, int count);
  // Keeps the view around the cursor: vertical and sideways scrolling.
  void follow();

  std::vector<std::string> lines_;
  int line_ = 1;
  int column_ = 1;
  int top_ = 0;
  int first_column_ = 1;
  Block block_;
  TypingMode mode_ = TypingMode::Insert;
  bool modified_ = false;
};

}  // namespace scrnedit
