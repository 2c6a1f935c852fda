/*
 * Keeps the text as a vector of lines with a cursor and changes both for each key. The vector
 * always holds at least one line and at most kFullScreenLines, and the cursor's line always
 * exists. Cursor moves pad lines with blanks to reach a column, so lengths are measured with
 * trimmedlength and the padding is trimmed when a line is left or saved. Typing goes through
 * makeroom, which can push words down several lines; joining lines goes through joinup.
 */
#include "board/editor/fullscreentext.h"

#include <algorithm>
#include <utility>

namespace board::editor {

std::size_t trimmedlength(const std::string& text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

void FullScreenText::settext(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  if (lines_.size() > static_cast<std::size_t>(kFullScreenLines))
    lines_.resize(static_cast<std::size_t>(kFullScreenLines));
  for (std::string& line : lines_) {
    line.resize(trimmedlength(line));
    if (line.size() > kLineRoom) line.resize(kLineRoom);
  }
  if (lines_.empty()) lines_.emplace_back();
  cursor_ = {};
}

std::vector<std::string> FullScreenText::savedlines() const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const std::string& line : lines_) out.push_back(line.substr(0, trimmedlength(line)));
  while (out.size() > 1 && out.back().empty()) out.pop_back();
  return out;
}

// before may equal the number of lines, which appends. When the text is full nothing changes and
// the caller gets false.
bool FullScreenText::insertline(int before, std::string text) {
  if (lines_.size() >= static_cast<std::size_t>(kFullScreenLines)) return false;
  lines_.insert(lines_.begin() + before, std::move(text));
  return true;
}

// Only ever lengthens: an existing longer line keeps its text. The lines between the old end and
// line are created empty.
bool FullScreenText::reach(int line, int column) {
  if (line < 0 || line >= kFullScreenLines) return false;
  while (lines_.size() <= static_cast<std::size_t>(line)) lines_.emplace_back();
  std::string& text = at(line);
  if (text.size() < static_cast<std::size_t>(column))
    text.resize(static_cast<std::size_t>(column), ' ');
  return true;
}

void FullScreenText::trimline(int line) {
  std::string& text = at(line);
  text.resize(trimmedlength(text));
}

bool FullScreenText::opennewline(Place& place, int level) {
  // NOTE: a typed character that finds no room starts a line of its own below;
  // words moved down from above get a fresh line before the one that was full.
  const int line = level == 1 ? place.line + 1 : place.line;
  if (!insertline(line, std::string())) return false;
  place = {line, 0};
  return true;
}

// When the line is too full, the words after a late blank are cut off, room for them is made on
// the next line by a call to itself, and they are put there. place is changed when the room ends
// up on another line. A failure can leave the text half changed, so the outermost caller must be
// able to restore it.
bool FullScreenText::makeroom(Place& place, std::size_t count, int level, bool cursorrides) {
  std::string& text = at(place.line);
  const std::size_t used = trimmedlength(text);
  const auto column = static_cast<std::size_t>(place.column);
  // Used plus count may reach 78: with 77 characters one more fits, with 78 the line has to wrap.
  if (used + count <= static_cast<std::size_t>(kLastColumn)) {
    if (column < used) {
      text.insert(column, count, ' ');
      text.resize(used + count);  // padding beyond the text never pushes a line past its room
    } else if (text.size() < column + count) {
      text.resize(column + count, ' ');
    }
    return true;
  }
  auto padded = [&](Place p) {
    std::string& t = at(p.line);
    if (t.size() < static_cast<std::size_t>(p.column) + count)
      t.resize(static_cast<std::size_t>(p.column) + count, ' ');
    return true;
  };
  // Too many levels or too long a join gives the moved words a fresh line instead of wrapping
  // further. The same happens below when no blank is found from column 78 - count down to 40.
  if (level > kWrapLevels || used + count > kLongestJoin)
    return opennewline(place, level) && padded(place);

  int blank = -1;
  for (int i = kLastColumn - static_cast<int>(count); i >= kWrapSearchStart; --i) {
    if (static_cast<std::size_t>(i) < used && text[static_cast<std::size_t>(i)] == ' ') {
      blank = i;
      break;
    }
  }
  if (blank < 0) return opennewline(place, level) && padded(place);
  if (place.line + 1 >= kFullScreenLines) return false;

  const auto wordstart = static_cast<std::size_t>(blank) + 1;
  // The cursor goes along only if it stands after the chosen blank, that is, in the words being
  // moved.
  const bool rides = cursorrides && column > static_cast<std::size_t>(blank);
  std::string moved = text.substr(wordstart, used - wordstart);
  std::size_t offset = 0;  // where the cursor lands inside the moved words
  if (rides) {
    offset = column - wordstart;
    if (moved.size() < offset) moved.resize(offset, ' ');
    // The room is opened inside the moved words, so they travel as one piece. With a blank at 72
    // and the cursor at 78 after "hello", offset is 5 and moved becomes "hello" plus one free
    // place; the blank added next keeps it apart from the text already below.
    moved.insert(offset, count, ' ');
  }
  moved += ' ';
  text.resize(wordstart);

  Place next{place.line + 1, 0};
  if (!reach(next.line, 0)) return false;
  // The call passes false for cursorrides, since the cursor's place within moved is already known
  // as offset.
  if (!makeroom(next, moved.size(), level + 1, false)) return false;
  at(next.line).replace(static_cast<std::size_t>(next.column), moved.size(), moved);
  if (rides) {
    place = {next.line, next.column + static_cast<int>(offset)};
    return true;
  }
  // Looked up again rather than through text, because adding lines may have moved the strings and
  // left that reference dangling.
  at(place.line).insert(column, count, ' ');
  return true;
}

bool FullScreenText::type(char ch) {
  // A full copy, because a wrap that fails several lines down has already cut the lines above it.
  const std::vector<std::string> before = lines_;
  Place place{cursor_.line, cursor_.column};
  // At the last column a new word simply starts the next line; if the character before the cursor
  // is not a blank, makeroom wraps the whole word instead.
  if (place.column >= kLastColumn) {
    const std::string& text = at(place.line);
    const auto previous = static_cast<std::size_t>(place.column - 1);
    if (previous >= text.size() || text[previous] == ' ') {
      if (!reach(place.line + 1, 0)) return false;
      place = {place.line + 1, 0};
    }
  }
  if (!makeroom(place, 1, 1, true)) {
    lines_ = before;
    return false;
  }
  at(place.line)[static_cast<std::size_t>(place.column)] = ch;
  cursor_ = {place.line, place.column + 1};
  return true;
}

bool FullScreenText::enter() {
  if (lines_.size() >= static_cast<std::size_t>(kFullScreenLines)) return false;
  std::string& text = at(cursor_.line);
  const auto column = static_cast<std::size_t>(cursor_.column);
  // The rest is copied before the line is cut. A cursor beyond the end of the text gives an empty
  // rest.
  std::string rest = column < text.size() ? text.substr(column) : std::string();
  text.resize(std::min(column, text.size()));
  trimline(cursor_.line);
  insertline(cursor_.line + 1, std::move(rest));
  cursor_ = {cursor_.line + 1, 0};
  return true;
}

// The cursor goes to the old end of the upper line, where the two texts meet, even when no word
// fits and the lines stay as they were. from must be at least 1.
void FullScreenText::joinup(int from) {
  const int above = from - 1;
  trimline(above);
  const std::size_t length = at(above).size();
  const std::string text = at(from);
  const std::size_t used = trimmedlength(text);
  const std::size_t room =
      length < static_cast<std::size_t>(kLastColumn) ? kLastColumn - length : 0;
  cursor_ = {above, static_cast<int>(length)};
  if (used <= room) {
    at(above) += text.substr(0, used);
    lines_.erase(lines_.begin() + from);
    return;
  }
  // Only whole words move up; what does not fit stays on its line.
  const std::size_t blank = text.rfind(' ', room == 0 ? 0 : room - 1);
  if (room == 0 || blank == std::string::npos || blank == 0) return;
  at(above) += text.substr(0, blank);
  at(from) = text.substr(blank + 1);
}

bool FullScreenText::backspace() {
  if (cursor_.column == 0) {
    if (cursor_.line == 0) return false;
    joinup(cursor_.line);
    return true;
  }
  std::string& text = at(cursor_.line);
  const auto column = static_cast<std::size_t>(cursor_.column);
  // Beyond the end of the text there is nothing to erase and only the cursor steps back.
  if (column <= text.size()) text.erase(column - 1, 1);
  --cursor_.column;
  return true;
}

bool FullScreenText::deletekey() {
  std::string& text = at(cursor_.line);
  const auto column = static_cast<std::size_t>(cursor_.column);
  // Trailing blanks count as the end of the line, so Delete on them joins the next line.
  if (column < trimmedlength(text)) {
    text.erase(column, 1);
    return true;
  }
  if (static_cast<std::size_t>(cursor_.line) + 1 >= lines_.size()) return false;
  joinup(cursor_.line + 1);
  return true;
}

bool FullScreenText::tab() {
  // From column 3 the stop is 8, and from 8 it is 16. The last stop used is 64; from there on the
  // cursor goes to the next line.
  const int stop = (cursor_.column / 8 + 1) * 8;
  if (stop > 69) {
    if (!reach(cursor_.line + 1, 0)) return false;
    cursor_ = {cursor_.line + 1, 0};
    return true;
  }
  reach(cursor_.line, stop);
  cursor_.column = stop;
  return true;
}

bool FullScreenText::up() {
  if (cursor_.line == 0) return false;
  trimline(cursor_.line);
  // An empty last line is dropped on leaving it, which takes back lines that down created.
  if (static_cast<std::size_t>(cursor_.line) + 1 == lines_.size() && at(cursor_.line).empty())
    lines_.pop_back();
  const int column = std::min(cursor_.column, kLastColumn);
  cursor_ = {cursor_.line - 1, column};
  reach(cursor_.line, column);
  return true;
}

bool FullScreenText::down() {
  if (cursor_.line + 1 >= kFullScreenLines) return false;
  trimline(cursor_.line);
  const int column = std::min(cursor_.column, kLastColumn);
  reach(cursor_.line + 1, column);
  cursor_ = {cursor_.line + 1, column};
  return true;
}

bool FullScreenText::left() {
  if (cursor_.column > 0) {
    cursor_.column = std::min(cursor_.column - 1, kLastColumn);
    return true;
  }
  if (cursor_.line == 0) return false;
  trimline(cursor_.line);
  --cursor_.line;
  cursor_.column = std::min(static_cast<int>(trimmedlength(at(cursor_.line))), kLastColumn);
  return true;
}

bool FullScreenText::right() {
  // From column 77 the cursor goes to the next line, so this key does not stop at column 78.
  if (cursor_.column + 1 > kLastColumn - 1) {
    if (!reach(cursor_.line + 1, 0)) return false;
    trimline(cursor_.line);
    cursor_ = {cursor_.line + 1, 0};
    return true;
  }
  ++cursor_.column;
  reach(cursor_.line, cursor_.column);
  return true;
}

void FullScreenText::home() {
  cursor_.column = 0;
}

void FullScreenText::end() {
  cursor_.column = std::min(static_cast<int>(trimmedlength(at(cursor_.line))), kLastColumn);
}

void FullScreenText::cutline() {
  const std::string& text = at(cursor_.line);
  // Must be copied before the erase, which destroys the line text refers to. It replaces the
  // earlier cut instead of adding to it.
  cut_ = text.substr(0, trimmedlength(text));
  lines_.erase(lines_.begin() + cursor_.line);
  if (lines_.empty()) lines_.emplace_back();
  if (static_cast<std::size_t>(cursor_.line) >= lines_.size())
    cursor_.line = static_cast<int>(lines_.size()) - 1;
  reach(cursor_.line, cursor_.column);
}

bool FullScreenText::glue() {
  // cut_ is passed as a copy and stays filled, so the same line can be glued repeatedly.
  if (!insertline(cursor_.line, cut_)) return false;
  cursor_.column = std::min(static_cast<int>(cut_.size()), kLastColumn);
  return true;
}

bool FullScreenText::openline() {
  // The new line takes the cursor's index and the old one moves down, so the cursor ends up on the
  // blank line.
  if (!insertline(cursor_.line, std::string())) return false;
  reach(cursor_.line, cursor_.column);
  return true;
}

}  // namespace board::editor
