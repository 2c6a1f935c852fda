/*
 * Turns text into cells, cursor moves and colours inside a window on the local console. Text goes
 * through conwrite, which copies printable runs straight to screen_, hands control characters to
 * writechar and gathers ESC [ sequences for ansiinterpret. The escape state lives in the object,
 * so a sequence may be split over several calls. Callers count window positions and boxes from 1,
 * while screen_ keeps screen coordinates from 0 with exclusive right and bottom edges. Status
 * writes borrow the same window and cursor and put them back afterwards.
 */
#include "line/condriver.h"

#include <algorithm>

namespace line {
namespace {

// Digits and semicolons keep a sequence open for as long as they come, so this bound stops seq_
// from growing without end.
constexpr std::size_t kSequenceLimit = 80;
constexpr int kStatusRows = 4;
constexpr std::uint8_t kEsc = 0x1B;

bool continuessequence(char c) {
  return (c >= '0' && c <= '9') || c == ';';
}

// Foreground in the low four bits, background in the high four: 7 on 1 gives 0x17. Higher bits of
// either are dropped, so neither colour spills into the other.
std::uint8_t makeattr(int fg, int bg) {
  return static_cast<std::uint8_t>((fg & 0x0F) | (bg & 0x0F) << 4);
}

}  // namespace

ConsoleDriver::ConsoleDriver(platform::Console& console) : screen_(console) {
  screen_.row = console.cursorrow();
  screen_.col = console.cursorcol();
  screen_.clampcursor();
}

void ConsoleDriver::conwrite(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\0') break;
    // Plain characters go a run at a time: a caller's long listing is mostly these.
    if (escape_state_ == Escape::None && static_cast<unsigned char>(c) >= 32) {
      std::size_t end = at + 1;
      while (end < text.size() && static_cast<unsigned char>(text[end]) >= 32) ++end;
      screen_.putcells(text.substr(at, end - at));
      // The loop's own ++at then lands on the first byte after the run.
      at = end - 1;
      continue;
    }
    if (escape_state_ == Escape::AfterEsc) {
      escape_state_ = Escape::None;
      if (c == '[') {
        escape_state_ = Escape::CollectingCsi;
        seq_.clear();
        continue;
      }
      // An ESC without [ is drawn as a character, and the byte after it then goes through
      // writechar as usual, so a second ESC can still open a sequence.
      screen_.putcell(kEsc);
    } else if (escape_state_ == Escape::CollectingCsi) {
      if (seq_.size() < kSequenceLimit) seq_.push_back(c);
      if (continuessequence(c)) continue;
      escape_state_ = Escape::None;
      ansiinterpret(screen_, seq_);
      continue;
    }
    writechar(static_cast<std::uint8_t>(c));
  }
  showcursor();
}

void ConsoleDriver::writechar(std::uint8_t ch) {
  switch (ch) {
    case '\b':
      backspace();
      break;
    case '\n':
      screen_.linefeed();
      break;
    case '\r':
      screen_.col = screen_.window.left;
      break;
    case '\t':
      tab();
      break;
    case kEsc:
      escape_state_ = Escape::AfterEsc;
      break;
    // Control bytes without a case above, BEL among them, are drawn as cells.
    default:
      screen_.putcell(ch);
      break;
  }
}

// Destructive: the cell stepped back to is blanked. At the left edge the cursor goes to the last
// column of the row above; in the window's top left corner it stays and only that cell is cleared.
void ConsoleDriver::backspace() {
  if (screen_.col > screen_.window.left) {
    --screen_.col;
  } else if (screen_.row > screen_.window.top) {
    --screen_.row;
    screen_.col = screen_.window.right - 1;
  }
  screen_.blank(screen_.row, screen_.col, screen_.col + 1);
}

// Each blank moves the cursor, so a tab that reaches the right edge wraps like text.
void ConsoleDriver::tab() {
  // Stops are counted from the window's left edge. The body runs before the test, so a cursor
  // already on a stop moves to the next: offset 3 takes five blanks to 8, offset 8 takes eight to
  // 16.
  do {
    screen_.putcell(' ');
  } while ((screen_.col - screen_.window.left) % 8 != 0);
}

void ConsoleDriver::showcursor() {
  screen_.console.setcursor(screen_.row, screen_.col);
  screen_.console.present();
}

void ConsoleDriver::congoto(WindowCursor at) {
  at.row = std::clamp(at.row, 1, screen_.height());
  at.col = std::clamp(at.col, 1, screen_.width());
  const ScreenCell cell = onscreen(screen_.window, at);
  screen_.row = cell.row;
  screen_.col = cell.col;
  showcursor();
}

WindowCursor ConsoleDriver::conwhere() const {
  return inwindow(screen_.window, {screen_.row, screen_.col});
}

void ConsoleDriver::conwindow(ScreenBox box) {
  using platform::Console;
  Window next;
  // The box counts from 1 and includes its edges, the window counts from 0 and leaves out bottom
  // and right, so only top and left lose one. Rows 5 to 25 become top 4, bottom 25, a height of
  // 21. The lower limit of top + 1 keeps at least one row when the box is inverted.
  next.top = std::clamp(box.top, 1, Console::rows) - 1;
  next.left = std::clamp(box.left, 1, Console::columns) - 1;
  next.bottom = std::clamp(box.bottom, next.top + 1, Console::rows);
  next.right = std::clamp(box.right, next.left + 1, Console::columns);
  int row_offset = screen_.row - screen_.window.top;
  int col_offset = screen_.col - screen_.window.left;
  screen_.window = next;
  screen_.row = next.top + row_offset;
  screen_.col = next.left + col_offset;
  screen_.clampcursor();
}

std::uint8_t ConsoleDriver::consetfg(std::uint8_t fg) {
  std::uint8_t previous = foreground();
  screen_.attr = makeattr(fg, background());
  return previous;
}

std::uint8_t ConsoleDriver::consetbg(std::uint8_t bg) {
  std::uint8_t previous = background();
  screen_.attr = makeattr(foreground(), bg);
  return previous;
}

void ConsoleDriver::setdefaultcolours(std::uint8_t fg, std::uint8_t bg) {
  screen_.default_fg = fg & 0x0F;
  screen_.default_bg = bg & 0x0F;
}

SavedRect ConsoleDriver::consave(ScreenBox box) {
  using platform::Console;
  SavedRect saved;
  saved.top = std::clamp(box.top, 1, Console::rows) - 1;
  saved.left = std::clamp(box.left, 1, Console::columns) - 1;
  saved.bottom = std::clamp(box.bottom, 1, Console::rows) - 1;
  saved.right = std::clamp(box.right, 1, Console::columns) - 1;
  // Row by row, the order in which conrestore reads the cells back. An inverted box saves none.
  for (int row = saved.top; row <= saved.bottom; ++row)
    for (int col = saved.left; col <= saved.right; ++col)
      saved.cells.push_back(screen_.console.cell(row, col));
  return saved;
}

void ConsoleDriver::conrestore(SavedRect saved) {
  // A copy made by consave lies on the screen; anything else writes only what fits.
  std::size_t next = 0;
  int last_row = std::min(saved.bottom, platform::Console::rows - 1);
  for (int row = saved.top; row <= last_row && next < saved.cells.size(); ++row)
    for (int col = saved.left; col <= saved.right && next < saved.cells.size(); ++col)
      screen_.console.setcell(row, col, saved.cells[next++]);
  screen_.console.present();
}

void ConsoleDriver::statuswrite(ScreenCell at, std::string_view text) {
  Window window = screen_.window;
  int saved_row = screen_.row, saved_col = screen_.col;
  // The window is stretched up over the status rows so that clampcursor accepts positions there;
  // with its top at 4 it now starts at 0.
  screen_.window.top = std::max(window.top - kStatusRows, 0);
  screen_.row = at.row;
  screen_.col = at.col;
  screen_.clampcursor();
  conwrite(text);
  screen_.window = window;
  screen_.row = saved_row;
  screen_.col = saved_col;
  showcursor();
}

void ConsoleDriver::statuswritecoloured(ScreenCell at, std::string_view text) {
  // Saved here because statuswrite puts back the window and cursor but not the attribute.
  std::uint8_t saved_attr = screen_.attr;
  screen_.attr = status_reverse_ ? makeattr(screen_.default_bg, screen_.default_fg)
                                 : makeattr(screen_.default_fg, screen_.default_bg);
  statuswrite(at, text);
  screen_.attr = saved_attr;
}

void ConsoleDriver::drawframe(std::uint8_t fg, std::uint8_t bg, std::string_view title,
                              std::string_view keyhelp) {
  using platform::Console;
  setdefaultcolours(fg, bg);
  // blank fills with the current attribute, so the colours must be set first.
  screen_.attr = makeattr(fg, bg);
  screen_.window = Window{};
  for (int row = 0; row < kStatusRows; ++row) screen_.blank(row, 0, Console::columns);
  // Row 1 of the status area is the top screen row, row 4 the last before the window.
  for (int col = 0; col < Console::columns && col < static_cast<int>(title.size()); ++col)
    screen_.console.setcell(0, col,
                            platform::Cell{static_cast<std::uint8_t>(title[col]), screen_.attr});
  std::uint8_t reverse = makeattr(bg, fg);
  for (int col = 0; col < Console::columns; ++col) {
    auto ch = col < static_cast<int>(keyhelp.size()) ? static_cast<std::uint8_t>(keyhelp[col])
                                                     : std::uint8_t{' '};
    screen_.console.setcell(kStatusRows - 1, col, platform::Cell{ch, reverse});
  }
  screen_.window.top = kStatusRows;
  screen_.row = screen_.window.bottom - 1;
  screen_.col = screen_.window.left;
  showcursor();
}

}  // namespace line
