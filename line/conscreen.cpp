/*
 * Moves the cursor and writes cells inside the window. The wrap follows as soon as the last column
 * is written, so a full row leaves the cursor on the next one and filling the window's last cell
 * scrolls it.
 */
#include "line/conscreen.h"

#include <algorithm>

namespace line {

void ConsoleScreen::clampcursor() {
  row = std::clamp(row, window.top, window.bottom - 1);
  col = std::clamp(col, window.left, window.right - 1);
}

void ConsoleScreen::putcell(std::uint8_t ch) {
  console.setcell(row, col, platform::Cell{ch, attr});
  if (++col >= window.right) linefeed();
}

void ConsoleScreen::putcells(std::string_view run) {
  while (!run.empty()) {
    // At least 1, so the loop moves on even if the cursor lies beyond the right edge.
    const auto n = std::min(run.size(), static_cast<std::size_t>(std::max(window.right - col, 1)));
    console.setcells(row, col, {reinterpret_cast<const std::uint8_t*>(run.data()), n}, attr);
    run.remove_prefix(n);
    col += static_cast<int>(n);
    if (col >= window.right) linefeed();
  }
}

void ConsoleScreen::linefeed() {
  col = window.left;
  if (row + 1 < window.bottom)
    ++row;
  else
    scrollwindowup(1);
}

void ConsoleScreen::scrollwindowup(int lines) {
  // Held to the window's height: 0 still scrolls one row, and 500 in a 21-row window counts as 21.
  lines = std::clamp(lines, 1, height());
  console.scrollup(window.top, window.left, window.bottom - 1, window.right - 1, lines, attr);
}

void ConsoleScreen::scrollwindowdown(int lines) {
  lines = std::clamp(lines, 1, height());
  console.scrolldown(window.top, window.left, window.bottom - 1, window.right - 1, lines, attr);
}

void ConsoleScreen::blank(int screen_row, int from, int to) {
  for (int c = from; c < to; ++c) console.setcell(screen_row, c, platform::Cell{' ', attr});
}

}  // namespace line
