// Places on the local screen. The console numbers its cells from 0, and so do
// the window's edges and the status rows; the cursor calls count from 1 inside
// the window, and the window and save calls take boxes counted from 1 with
// their edges included. Each has its own type, converted only here.
#pragma once

namespace line {

// A cell of the screen, from 0.
struct ScreenCell {
  int row = 0;
  int col = 0;
};

// A place inside the window, from 1.
struct WindowCursor {
  int row = 1;
  int col = 1;
};

// A rectangle of the screen counted from 1, edges included.
struct ScreenBox {
  int top = 1;
  int left = 1;
  int bottom = 25;
  int right = 80;
};

// The window on the screen, from 0, right and bottom excluded.
struct Window {
  int left = 0;
  int top = 0;
  int right = 80;
  int bottom = 25;
};

constexpr ScreenCell onscreen(const Window& window, WindowCursor at) {
  return {window.top + at.row - 1, window.left + at.col - 1};
}

constexpr WindowCursor inwindow(const Window& window, ScreenCell cell) {
  return {cell.row - window.top + 1, cell.col - window.left + 1};
}

// The box covering the cells of an area given as a window is.
constexpr ScreenBox boxof(const Window& area) {
  return {area.top + 1, area.left + 1, area.bottom, area.right};
}

}  // namespace line
