// The local console driver: a text window with its own cursor and colours over
// the 80x25 cells, the ANSI interpreter that makes the sysop's view match the
// caller's terminal, and the writes into the four-row status area above the window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "line/conscreen.h"
#include "platform/console.h"

namespace line {

// A saved rectangle of cells (consave / conrestore).
struct SavedRect {
  int top = 0, left = 0, bottom = 0, right = 0;  // inclusive, screen coordinates
  std::vector<platform::Cell> cells;
};

class ConsoleDriver {
 public:
  explicit ConsoleDriver(platform::Console& console);

  // Writes text with control characters and ANSI sequences interpreted. A NUL ends it.
  void conwrite(std::string_view text);
  void conputc(char ch) { conwrite(std::string_view(&ch, 1)); }

  // Cursor inside the window, clamped to it.
  void congoto(WindowCursor at);
  WindowCursor conwhere() const;

  // The cursor keeps its place relative to the window, clamped inside it.
  void conwindow(ScreenBox box);
  Window congetwindow() const { return screen_.window; }

  std::uint8_t consetfg(std::uint8_t fg);  // returns the previous value
  std::uint8_t consetbg(std::uint8_t bg);
  std::uint8_t foreground() const { return screen_.attr & 0x0F; }
  std::uint8_t background() const { return screen_.attr >> 4; }
  void setdefaultcolours(std::uint8_t fg, std::uint8_t bg);  // what SGR 0 restores

  SavedRect consave(ScreenBox box);
  void conrestore(SavedRect saved);

  // Status area (the four rows above the window): row and column from 0 on the screen.
  void statuswrite(ScreenCell at, std::string_view text);
  // With the status colours (normal, or exchanged while the reverse flag is set),
  // written even while local video is off.
  void statuswritecoloured(ScreenCell at, std::string_view text);
  void togglestatusreverse() { status_reverse_ = !status_reverse_; }
  bool statusreverse() const { return status_reverse_; }
  // Set at start and kept for callers that ask; writing always wraps.
  bool wraparound() const { return wraparound_; }

  // The screen frame at start-up: colours, blank status rows, program name on
  // row 1, the key-help line in reverse on row 4, window below, cursor near its bottom.
  void drawframe(std::uint8_t fg, std::uint8_t bg, std::string_view title,
                 std::string_view keyhelp);

  platform::Console& console() { return screen_.console; }

 private:
  void writechar(std::uint8_t ch);
  void backspace();
  void tab();
  void showcursor();

  ConsoleScreen screen_;
  enum class Escape { None, AfterEsc, CollectingCsi };

  Escape escape_state_ = Escape::None;
  std::string seq_;  // the CSI sequence being collected, at most 80 characters
  bool wraparound_ = true;
  bool status_reverse_ = false;
};

}  // namespace line
