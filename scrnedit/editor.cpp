/*
 * Applies edits to the text in lines_ and keeps the cursor, the view and the block marks in step
 * with it. Line numbers count from 1 while vector indexes count from 0, hence the repeated `- 1`.
 * Whole lines go in and out through insertlines() and eraselines(), which shift the marks too; the
 * cursor line is left to the caller, and follow() then scrolls the view to it. lines_ keeps at
 * least one string, which current() relies on.
 */
#include "scrnedit/editor.h"

#include <algorithm>

namespace scrnedit {
namespace {

int len(const std::string& text) {
  return static_cast<int>(text.size());
}

void padto(std::string& text, int length) {
  if (len(text) < length) text.append(static_cast<std::size_t>(length - len(text)), ' ');
}

}  // namespace

Editor::Editor() {
  clear();
}

// Resets everything but the typing mode, which carries over from the previous text. Lines past
// kMaxLines are dropped.
void Editor::settext(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  if (lines_.empty()) lines_.emplace_back();
  if (linecount() > kMaxLines) lines_.resize(kMaxLines);
  line_ = 1;
  column_ = 1;
  top_ = 0;
  first_column_ = 1;
  block_ = Block{};
  modified_ = false;
}

void Editor::follow() {
  if (line_ < top_) top_ = line_;
  if (line_ > top_ + kWindowRows - 1) top_ = line_ - (kWindowRows - 1);
  // At either end of the text its sentinel line comes into view.
  if (line_ == 1) top_ = 0;
  if (line_ == linecount() && top_ + kWindowRows - 1 < linecount() + 1)
    top_ = std::max(0, linecount() + 2 - kWindowRows);
  if (column_ < first_column_) first_column_ = column_;
  if (column_ > first_column_ + kWindowColumns - 1) first_column_ = column_ - (kWindowColumns - 1);
}

void Editor::insertlines(int at, const std::vector<std::string>& lines) {
  const int count = static_cast<int>(lines.size());
  lines_.insert(lines_.begin() + (at - 1), lines.begin(), lines.end());
  // A mark equal to `at` moves as well, so splitting the last line of a block with Enter keeps
  // both halves inside it. An unset mark (0) is below any `at` and stays unset.
  for (int* mark : {&block_.begin, &block_.end})
    if (*mark >= at) *mark += count;
}

void Editor::eraselines(int at, int count) {
  lines_.erase(lines_.begin() + (at - 1), lines_.begin() + (at - 1 + count));
  for (int* mark : {&block_.begin, &block_.end}) {
    if (*mark >= at + count)
      *mark -= count;
    else if (*mark >= at)
      *mark = at;
  }
  if (lines_.empty()) lines_.emplace_back();
}

void Editor::type(std::uint8_t ch) {
  edited();
  std::string& text = current();
  const int at = column_ - 1;  // index of the cursor's character
  if (mode_ == TypingMode::Insert) {
    // The second test matters for a short line with the cursor at column 256: padding to 255 and
    // then inserting would make 256 characters.
    if (len(text) >= kMaxLineLength || at >= kMaxLineLength) return;
    padto(text, at);
    text.insert(text.begin() + at, static_cast<char>(ch));
  } else {
    if (at >= kMaxLineLength) return;
    padto(text, at);
    if (at < len(text))
      text[at] = static_cast<char>(ch);
    else
      text += static_cast<char>(ch);
  }
  ++column_;
  follow();
}

bool Editor::enter() {
  // In overwrite mode Enter only moves the cursor and leaves the text unsplit; on the last line it
  // just returns to column 1.
  if (mode_ == TypingMode::Overwrite) {
    if (line_ < linecount()) ++line_;
    column_ = 1;
    follow();
    return true;
  }
  edited();
  if (linecount() >= kMaxLines) return false;
  std::string& text = current();
  const int at = std::min(column_ - 1, len(text));
  // The tail is copied out first because insertlines() may reallocate lines_, after which `text`
  // must not be used.
  std::string rest = text.substr(at);
  text.erase(at);
  insertlines(line_ + 1, {std::move(rest)});
  ++line_;
  column_ = 1;
  follow();
  return true;
}

void Editor::backspace() {
  edited();
  if (column_ == 1) return;
  --column_;
  std::string& text = current();
  // Past the end of the line there is nothing to remove, so only the cursor moves. At column 1 the
  // line is not joined to the one above.
  if (column_ - 1 < len(text)) text.erase(column_ - 1, 1);
  follow();
}

void Editor::deletechar() {
  edited();
  std::string& text = current();
  const int at = column_ - 1;
  if (at < len(text)) {
    text.erase(at, 1);
    return;
  }
  if (line_ == linecount()) return;
  // NOTE: only what fits in 255 characters joins; the rest stays on the next line.
  padto(text, std::min(at, kMaxLineLength));
  // line_ counts from 1, so as an index it names the line below the cursor. With 250 characters
  // here and 20 there, room is 5: five join and fifteen stay.
  std::string& next = lines_[line_];
  const int room = kMaxLineLength - len(text);
  if (len(next) <= room) {
    text += next;
    eraselines(line_ + 1, 1);
  } else {
    text += next.substr(0, room);
    next.erase(0, room);
  }
}

void Editor::tab() {
  // Moves to the next tab stop without inserting anything: columns 1 to 8 go to 9, 9 goes to 17,
  // and 256 stays at the limit.
  column_ = std::min(kMaxColumn, (column_ - 1) / kTabWidth * kTabWidth + kTabWidth + 1);
  follow();
}

void Editor::left() {
  if (column_ > 1) --column_;
  follow();
}

void Editor::right() {
  if (column_ < kMaxColumn) ++column_;
  follow();
}

void Editor::up() {
  if (line_ > 1) --line_;
  follow();
}

void Editor::down() {
  if (line_ < linecount()) ++line_;
  follow();
}

void Editor::home() {
  column_ = 1;
  follow();
}

void Editor::end() {
  column_ = len(current()) + 1;
  follow();
}

// A page keeps the cursor on its window row where the text allows.
void Editor::pageup() {
  line_ = std::max(1, line_ - kWindowRows);
  top_ = std::max(0, top_ - kWindowRows);
  follow();
}

void Editor::pagedown() {
  line_ = std::min(linecount(), line_ + kWindowRows);
  top_ = std::min(std::max(0, linecount() + 2 - kWindowRows), top_ + kWindowRows);
  follow();
}

void Editor::firstline() {
  line_ = 1;
  follow();
}

void Editor::lastline() {
  line_ = linecount();
  follow();
}

void Editor::toggleinsert() {
  mode_ = mode_ == TypingMode::Insert ? TypingMode::Overwrite : TypingMode::Insert;
}

bool Editor::insertline() {
  edited();
  if (linecount() >= kMaxLines) return false;
  insertlines(line_, {std::string()});
  follow();
  return true;
}

void Editor::deleteline() {
  edited();
  eraselines(line_, 1);
  line_ = std::min(line_, linecount());
  follow();
}

bool Editor::copyblock() {
  // Having no block, or the cursor inside it, counts as nothing to do rather than as a refusal.
  if (!block_.exists() || block_.contains(line_)) return true;
  if (linecount() + block_.size() > kMaxLines) return false;
  edited();
  const std::vector<std::string> copy = blocklines();
  const int at = line_ + 1;
  insertlines(at, copy);
  block_ = Block{at, at + static_cast<int>(copy.size())};
  return true;
}

void Editor::moveblock() {
  // The cursor must be outside the block, so its own line survives the erase. The line total ends
  // up unchanged, so no limit check is needed.
  if (!block_.exists() || block_.contains(line_)) return;
  edited();
  const std::vector<std::string> moving = blocklines();
  const int count = static_cast<int>(moving.size());
  const Block from = block_;
  // The cursor's own line stays under the cursor; the block lands just above it.
  const int cursorline = line_ > from.begin ? line_ - count : line_;
  eraselines(from.begin, count);
  insertlines(cursorline, moving);
  block_ = Block{cursorline, cursorline + count};
  line_ = cursorline + count;
  follow();
}

void Editor::deleteblock() {
  if (!block_.exists()) return;
  edited();
  const int begin = block_.begin;
  eraselines(begin, block_.size());
  block_ = Block{begin, begin};
  // A block that reached the last line leaves begin one past the end of the text, hence the clamp.
  line_ = std::min(begin, linecount());
  follow();
}

std::vector<std::string> Editor::blocklines() const {
  if (!block_.exists()) return {};
  const int end = std::min(block_.end, linecount() + 1);
  if (block_.begin > end) return {};
  return std::vector<std::string>(lines_.begin() + (block_.begin - 1), lines_.begin() + (end - 1));
}

}  // namespace scrnedit
