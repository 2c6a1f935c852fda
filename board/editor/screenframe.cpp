/*
 * Brings the terminal from what it shows to what it should show with few bytes. shown_ mirrors the
 * window's rows without trailing blanks, and cursor_ mirrors the terminal's cursor; each step that
 * adds bytes changes the mirrors to match. All returned bytes must therefore be sent, in order,
 * and after anything else has written to the screen a redraw has to come first. update scrolls,
 * then shifts rows, then repairs each row that still differs, and places the cursor last.
 */
#include "board/editor/screenframe.h"

#include <algorithm>
#include <cstdlib>

namespace board::editor {
namespace {

constexpr int kScreenColumns = 80;

// A count of 1 is left out because it is the default: one row down is ESC [ B, three are ESC [ 3
// B.
std::string csi(int count, char final) {
  std::string out = "\x1b[";
  if (count != 1) out += std::to_string(count);
  out += final;
  return out;
}

std::string cup(ScreenPlace p) {
  // Places count from 0 here and from 1 on the terminal, so row 4, column 0 becomes ESC [ 5 H.
  std::string out = "\x1b[" + std::to_string(p.row + 1);
  if (p.column > 0) out += ";" + std::to_string(p.column + 1);
  return out + "H";
}

std::string trimmed(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return std::string(text.substr(0, n));
}

// Rows from the bottom up that equal the shown rows moved by shift (rows[r] ==
// shown[r - shift]); returns the first row of that run and how many hold text.
struct Run {
  int first;
  int withtext;
};
Run matchingrun(const std::vector<std::string>& rows, const std::vector<std::string>& shown,
                int shift) {
  const int count = static_cast<int>(rows.size());
  // A first equal to count means that not even the bottom row matched.
  Run run{count, 0};
  for (int r = count - 1; r >= 0; --r) {
    const int from = r - shift;
    if (from < 0 || from >= count ||
        rows[static_cast<std::size_t>(r)] != shown[static_cast<std::size_t>(from)])
      break;
    run.first = r;
    // Blank rows extend the run but are not counted, since moving them saves no drawing.
    if (!rows[static_cast<std::size_t>(r)].empty()) ++run.withtext;
  }
  return run;
}

}  // namespace

ScreenFrame::ScreenFrame(int windowtop, int windowrows, int screenrows)
    : windowtop_(windowtop),
      screenrows_(screenrows),
      shown_(static_cast<std::size_t>(std::max(windowrows, 1))) {}

// Each byte is counted as one column, so text must not hold control characters or escape
// sequences.
void ScreenFrame::write(std::string& out, std::string_view text) {
  out += text;
  cursor_.column += static_cast<int>(text.size());
  // A terminal holds the cursor in the last column after it: only an absolute move is sure.
  if (cursor_.column >= kScreenColumns) lost_ = true;
}

void ScreenFrame::move(std::string& out, ScreenPlace to) {
  if (lost_) {
    out += cup(to);
    cursor_ = to;
    lost_ = false;
    return;
  }
  if (to.row == cursor_.row && to.column == cursor_.column) return;
  // The absolute move is the fallback; a relative one replaces it only when it is strictly
  // shorter.
  std::string best = cup(to);
  std::string vertical;
  const int rows = to.row - cursor_.row;
  if (rows > 0) vertical = csi(rows, 'B');
  if (rows < 0) vertical = csi(-rows, 'A');
  const int columns = to.column - cursor_.column;
  std::string horizontal;
  if (columns != 0) {
    if (columns == -1) {
      horizontal = "\b";
    } else if (columns < 0) {
      horizontal = csi(-columns, 'D');
    } else {
      horizontal = csi(columns, 'C');
      // Short moves right are cheapest as the characters already shown there.
      const int index = to.row - windowtop_;
      if (columns <= 3 && index >= 0 && index < windowrows()) {
        // From column 10 to 12 the two characters shown there take 2 bytes, while ESC [ 2 C takes
        // 4. Columns past the row's text are blank on the screen, hence the padding.
        std::string over = shown_[static_cast<std::size_t>(index)];
        over.resize(static_cast<std::size_t>(to.column), ' ');
        horizontal = over.substr(static_cast<std::size_t>(cursor_.column));
      }
    }
    if (to.column == 0) horizontal = "\r";
    if (to.column > 0 && to.column < cursor_.column - 1) {
      // From column 50 to 1, a return and ESC [ C take 4 bytes against 5 for ESC [ 49 D.
      const std::string fromstart = "\r" + csi(to.column, 'C');
      if (fromstart.size() < horizontal.size()) horizontal = fromstart;
    }
  }
  // The vertical move goes first, so characters written to move right are the target row's.
  if (vertical.size() + horizontal.size() < best.size()) best = vertical + horizontal;
  out += best;
  cursor_ = to;
}

std::string ScreenFrame::moveto(ScreenPlace place) {
  std::string out;
  move(out, place);
  return out;
}

// Inserting lines pushes rows out of the window's bottom onto the rows below it, which have to be
// erased again. A window that reaches the last screen row has none.
void ScreenFrame::clearbelow(std::string& out) {
  const int below = windowtop_ + windowrows();
  if (below >= screenrows_) return;
  move(out, {below, 0});
  out += "\x1b[J";
}

// lines must not be 0 and must be smaller than the window in size, as update ensures; otherwise
// the erase would run past the end of shown_. Positive means the text moves up.
void ScreenFrame::scroll(std::string& out, int lines) {
  const int count = windowrows();
  move(out, {windowtop_, 0});
  if (lines > 0) {
    out += csi(lines, 'M');
    shown_.erase(shown_.begin(), shown_.begin() + lines);
    shown_.resize(static_cast<std::size_t>(count));
  } else {
    out += csi(-lines, 'L');
    shown_.insert(shown_.begin(), static_cast<std::size_t>(-lines), std::string());
    shown_.resize(static_cast<std::size_t>(count));
    clearbelow(out);
  }
}

// A line opened or removed inside the window moves the rows below it: one
// insert or delete line sequence instead of drawing each of them again.
void ScreenFrame::shiftat(std::string& out, const std::vector<std::string>& rows) {
  const Run still = matchingrun(rows, shown_, 0);
  const Run opened = matchingrun(rows, shown_, 1);
  const Run removed = matchingrun(rows, shown_, -1);
  const int count = windowrows();
  if (opened.withtext > still.withtext && opened.withtext >= removed.withtext &&
      opened.first >= 1) {
    // With A B C D shown and A X B C wanted, B and C match one row lower, so first is 2 and the
    // blank row is inserted at 1. Only X is left for updaterow to draw.
    const int at = opened.first - 1;
    move(out, {windowtop_ + at, 0});
    out += csi(1, 'L');
    shown_.insert(shown_.begin() + at, std::string());
    shown_.resize(static_cast<std::size_t>(count));
    clearbelow(out);
  } else if (removed.withtext > still.withtext && removed.first < count) {
    const int at = removed.first;
    move(out, {windowtop_ + at, 0});
    out += csi(1, 'M');
    shown_.erase(shown_.begin() + at);
    shown_.resize(static_cast<std::size_t>(count));
  }
}

// Tries a pure insertion, then a pure deletion, and otherwise rewrites from the first difference.
// next must come without trailing blanks, as the rows in shown_ do.
void ScreenFrame::updaterow(std::string& out, int index, const std::string& next) {
  std::string& old = shown_[static_cast<std::size_t>(index)];
  if (old == next) return;
  const int row = windowtop_ + index;
  std::size_t same = 0;
  while (same < old.size() && same < next.size() && old[same] == next[same]) ++same;
  const auto at = [&](std::size_t column) { return ScreenPlace{row, static_cast<int>(column)}; };

  if (next.size() > old.size()) {
    const std::size_t grown = next.size() - old.size();
    if (old.compare(same, std::string::npos, next, same + grown, std::string::npos) == 0) {
      move(out, at(same));
      // For "abc" to "abXc", same is 2 and one column is opened before X is written. Text added at
      // the very end needs no opening.
      if (same < old.size()) out += csi(static_cast<int>(grown), '@');
      write(out, std::string_view(next).substr(same, grown));
      old = next;
      return;
    }
  } else if (old.size() > next.size()) {
    const std::size_t shrunk = old.size() - next.size();
    if (old.compare(same + shrunk, std::string::npos, next, same, std::string::npos) == 0) {
      move(out, at(same));
      // For "abXc" to "abc" one character is deleted at column 2; when only the tail is gone,
      // erasing to the end of the line is enough.
      out += same < next.size() ? csi(static_cast<int>(shrunk), 'P') : std::string("\x1b[K");
      old = next;
      return;
    }
  }
  std::size_t end = next.size();
  // Rows of equal length also share their unchanged tail: "cat" to "cut" writes just the u.
  if (next.size() == old.size()) {
    while (end > same && old[end - 1] == next[end - 1]) --end;
  }
  move(out, at(same));
  write(out, std::string_view(next).substr(same, end - same));
  if (old.size() > next.size()) out += "\x1b[K";
  old = next;
}

std::string ScreenFrame::update(const std::vector<std::string>& rows, int firstline,
                                ScreenPlace cursor) {
  std::string out;
  const int count = windowrows();
  std::vector<std::string> next(static_cast<std::size_t>(count));
  for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i)
    next[static_cast<std::size_t>(i)] = trimmed(rows[static_cast<std::size_t>(i)]);

  const int moved = firstline - firstline_;
  // A jump of a whole window or more leaves no row to keep, so the rows are compared one by one
  // instead.
  if (moved != 0 && std::abs(moved) < count) scroll(out, moved);
  firstline_ = firstline;
  shiftat(out, next);
  for (int i = 0; i < count; ++i) updaterow(out, i, next[static_cast<std::size_t>(i)]);
  move(out, cursor);
  return out;
}

std::string ScreenFrame::redraw(const std::vector<std::string_view>& header,
                                const std::vector<std::string>& rows, int firstline,
                                ScreenPlace cursor) {
  std::string out = "\x1b[2J\x1b[H";
  cursor_ = {0, 0};
  for (std::size_t i = 0; i < header.size(); ++i) {
    move(out, {static_cast<int>(i), 0});
    write(out, header[i]);
  }
  // The screen was just cleared, so the mirror is emptied too; blank rows then compare equal and
  // cost no bytes.
  for (std::string& row : shown_) row.clear();
  firstline_ = firstline;
  const int count = windowrows();
  for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i)
    updaterow(out, i, trimmed(rows[static_cast<std::size_t>(i)]));
  move(out, cursor);
  return out;
}

}  // namespace board::editor
