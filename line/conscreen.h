// The console driver's text window over the console cells: window, cursor and
// colours, and the window operations the control characters and the ANSI
// sequences share.
#pragma once

#include <cstdint>
#include <string_view>

#include "line/screenpos.h"
#include "platform/console.h"

namespace line {

struct ConsoleScreen {
  explicit ConsoleScreen(platform::Console& screen) : console(screen) {}

  int width() const { return window.right - window.left; }
  int height() const { return window.bottom - window.top; }
  // Keeps the cursor inside the window.
  void clampcursor();
  void putcell(std::uint8_t ch);        // at the cursor, which moves right and wraps
  void putcells(std::string_view run);  // putcell for each, a row's part at a time
  void linefeed();                      // left edge, next row, scrolling at the bottom
  void scrollwindowup(int lines);
  void scrollwindowdown(int lines);
  // Blanks columns [from, to) of a screen row with the current attribute.
  void blank(int row, int from, int to);

  platform::Console& console;
  Window window;
  int row = 0;  // cursor, screen coordinates
  int col = 0;
  std::uint8_t attr = 0x07;
  std::uint8_t default_fg = 7;
  std::uint8_t default_bg = 0;
  int saved_row = 0;  // for the save and restore cursor sequences
  int saved_col = 0;
};

// Carries out one complete CSI sequence: its parameters and final character,
// without the leading ESC [.
void ansiinterpret(ConsoleScreen& screen, std::string_view sequence);

}  // namespace line
