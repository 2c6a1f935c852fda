// A small VT100-style terminal for tests: it plays the bytes a caller's
// terminal receives onto 80 columns of rows, so a test can compare what the
// caller would see with what the board meant to show. Written from the
// terminal's side, independent of the board's own ANSI interpreter.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace board::testing {

// Every string in cells_ is kept exactly columns_ long and there are always rows_ of them; the
// indexing relies on both. column_ may equal columns_, which means the last column was written and
// the wrap is still due.
class VtScreen {
 public:
  explicit VtScreen(int rows, int columns = 80)
      : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows), blank()) {}

  void play(std::string_view bytes) {
    for (char c : bytes) step(static_cast<unsigned char>(c));
  }

  // Row r (0-based) without trailing blanks.
  std::string row(int r) const {
    std::string text = cells_[static_cast<std::size_t>(r)];
    // On a blank row the search gives npos, and npos + 1 is 0, so the whole row is erased and ""
    // returned.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  int cursorrow() const { return row_; }
  int cursorcolumn() const { return std::min(column_, columns_ - 1); }
  int rows() const { return rows_; }

 private:
  std::string blank() const { return std::string(static_cast<std::size_t>(columns_), ' '); }

  // state_ is 0 for text, 1 after an escape and 2 inside a bracket sequence. It outlives the call
  // to play, so a sequence may be split between two calls. ESC [ 2 ; 5 H collects "2;5" and then
  // moves to row 1, column 4, counted from 0.
  void step(unsigned char c) {
    if (state_ == 1) {
      state_ = c == '[' ? 2 : 0;
      params_.clear();
      return;
    }
    if (state_ == 2) {
      if ((c >= '0' && c <= '9') || c == ';' || c == '?') {
        params_ += static_cast<char>(c);
        return;
      }
      state_ = 0;
      control(static_cast<char>(c));
      return;
    }
    switch (c) {
      case 27:
        state_ = 1;
        return;
      case '\r':
        column_ = 0;
        return;
      // A line feed keeps the column; only a carriage return goes back to 0.
      case '\n':
        linefeed();
        return;
      case '\b':
        // With a wrap due the cursor still shows on the last column, so on 80 columns a backspace
        // goes from 79 to 78.
        if (column_ >= columns_) column_ = columns_ - 1;
        if (column_ > 0) --column_;
        return;
      case 7:
        return;
      default:
        break;
    }
    if (c < 32) return;
    // Waiting until the next character means that 80 characters followed by CR LF take one row and
    // not two.
    if (column_ >= columns_) {  // the last column was written: wrap now
      column_ = 0;
      linefeed();
    }
    cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] =
        static_cast<char>(c);
    ++column_;
  }

  void linefeed() {
    if (row_ + 1 < rows_) {
      ++row_;
      return;
    }
    // On the bottom row the screen scrolls: the top row is lost and row_ stays where it is.
    cells_.erase(cells_.begin());
    cells_.push_back(blank());
  }

  // A field that is absent or empty gives the fallback: for ";5", field 0 is the fallback and
  // field 1 is 5.
  int param(std::size_t index, int fallback) const {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
      start = params_.find(';', start);
      if (start == std::string::npos) return fallback;
      ++start;
    }
    const std::string field = params_.substr(start, params_.find(';', start) - start);
    if (field.empty()) return fallback;
    return std::stoi(field);
  }

  void control(char final) {
    // A count of 0 acts as 1.
    const int n = std::max(param(0, 1), 1);
    // A wrap still due is dropped first, so that moves start from the column the cursor shows and
    // col lies inside the line.
    if (column_ >= columns_) column_ = columns_ - 1;
    std::string& line = cells_[static_cast<std::size_t>(row_)];
    const auto col = static_cast<std::size_t>(column_);
    switch (final) {
      case 'A':
        row_ = std::max(row_ - n, 0);
        break;
      case 'B':
        row_ = std::min(row_ + n, rows_ - 1);
        break;
      case 'C':
        column_ = std::min(column_ + n, columns_ - 1);
        break;
      case 'D':
        column_ = std::max(column_ - n, 0);
        break;
      case 'H':
        // Positions arrive counted from 1 and are held to the screen, so row 99 on 25 rows lands
        // on the last one.
        row_ = std::clamp(param(0, 1), 1, rows_) - 1;
        column_ = std::clamp(param(1, 1), 1, columns_) - 1;
        break;
      case 'J':
        // Clearing the whole screen leaves the cursor in place. Any other value clears from the
        // cursor to the end.
        if (param(0, 0) == 2) {
          for (auto& r : cells_) r = blank();
        } else {
          line.replace(col, line.size() - col, line.size() - col, ' ');
          for (int r = row_ + 1; r < rows_; ++r) cells_[static_cast<std::size_t>(r)] = blank();
        }
        break;
      case 'K':
        line.replace(col, line.size() - col, line.size() - col, ' ');
        break;
      case '@':
        // The blanks are limited to what is left of the line, and the resize cuts off the text
        // pushed past the right edge.
        line.insert(col, std::min<std::size_t>(static_cast<std::size_t>(n), line.size() - col),
                    ' ');
        line.resize(static_cast<std::size_t>(columns_));
        break;
      case 'P':
        line.erase(col, std::min<std::size_t>(static_cast<std::size_t>(n), line.size() - col));
        line.resize(static_cast<std::size_t>(columns_), ' ');
        break;
      case 'L':
        // Each pass adds one row and drops the bottom one, so the height holds. The insertion can
        // move the rows in memory, so line must not be used after it.
        for (int i = 0; i < n; ++i) {
          cells_.insert(cells_.begin() + row_, blank());
          cells_.pop_back();
        }
        column_ = 0;
        break;
      case 'M':
        for (int i = 0; i < n; ++i) {
          cells_.erase(cells_.begin() + row_);
          cells_.push_back(blank());
        }
        column_ = 0;
        break;
      default:
        break;  // colours and modes change no text
    }
  }

  int rows_;
  int columns_;
  std::vector<std::string> cells_;
  int row_ = 0;
  int column_ = 0;
  int state_ = 0;
  std::string params_;
};

}  // namespace board::testing
