// The PC's 80x25 text screen and keyboard as the programs expect them from the
// BIOS: a grid of cells (CP437 character + attribute), a cursor, window scrolls,
// and keys delivered as BIOS pairs (ASCII, scan code). A renderer mirrors the
// cells onto the controlling terminal; without a terminal the console is
// headless: nothing is drawn and only keys pushed by tests arrive.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;  // low nibble foreground, high nibble background
  bool operator==(const Cell&) const = default;
};

// A key as the BIOS reports it: ascii 0 (or 0xE0) means an extended key named by scan.
struct KeyPair {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;
  bool operator==(const KeyPair&) const = default;
};

// Scan codes of the extended keys the programs use.
namespace scan {
inline constexpr std::uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40,
                              F7 = 0x41, F8 = 0x42, F9 = 0x43, F10 = 0x44, F11 = 0x85, F12 = 0x86;
inline constexpr std::uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D,
                              End = 0x4F, Down = 0x50, PgDn = 0x51, Ins = 0x52, Del = 0x53;
inline constexpr std::uint8_t CtrlLeft = 0x73, CtrlRight = 0x74, CtrlEnd = 0x75, CtrlPgDn = 0x76,
                              CtrlHome = 0x77, CtrlPgUp = 0x84, CtrlUp = 0x8D, CtrlDown = 0x91;
inline constexpr std::uint8_t ShiftTab = 0x0F, ShiftF1 = 0x54, ShiftF11 = 0x87;
// The Scroll Lock key itself: a renderer reports it as {0, ScrollLock} and the
// console turns it into the Scroll Lock toggle instead of delivering it.
inline constexpr std::uint8_t ScrollLock = 0x46;
// Alt with a letter: the BIOS scan code of the letter's key.
std::uint8_t altletter(char letter);  // 'a'..'z' (either case) -> scan, 0 otherwise
std::uint8_t altdigit(char digit);    // '0'..'9' -> scan (0x81, 0x78..0x80), 0 otherwise
}  // namespace scan

enum class CursorShape { Hidden, Underline, Block };

// Draws cells onto a real terminal; the headless console has none.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Brings the terminal up to date with the cells; draws only what changed.
  virtual void present(const std::array<Cell, 80 * 25>& cells, int cursor_row, int cursor_col,
                       CursorShape shape) = 0;
  // Next decoded key if one is waiting (never blocks).
  virtual std::optional<KeyPair> pollkey() = 0;
  // Descriptor that becomes readable when a key may be waiting, or -1.
  virtual int keyfd() const = 0;
  // Gives the terminal back in cooked mode (shell, exit) and takes it again.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // Forgets what the terminal shows and draws everything again on the next present.
  virtual void repaint() {}
  // Sounds the terminal's bell: the PC speaker of the local console.
  virtual void bell() {}
};

class Console {
 public:
  static constexpr int columns = 80;
  static constexpr int rows = 25;

  // Terminal renderer when stdin and stdout are terminals, otherwise headless.
  static std::unique_ptr<Console> open();
  static std::unique_ptr<Console> headless();
  explicit Console(std::unique_ptr<Renderer> renderer);
  ~Console();

  // Cells, in screen coordinates counted from 0. Out-of-range writes are ignored.
  Cell cell(int row, int col) const;
  void setcell(int row, int col, Cell cell);
  // Cells from (row, col) rightwards, one per character, cut at the screen's edge.
  void setcells(int row, int col, std::span<const std::uint8_t> chars, std::uint8_t attr);
  // Scrolls the rectangle [top,bottom] x [left,right] (inclusive) by lines; blank fill uses attr.
  // lines 0 or more than the height clears the rectangle.
  void scrollup(int top, int left, int bottom, int right, int lines, std::uint8_t attr);
  void scrolldown(int top, int left, int bottom, int right, int lines, std::uint8_t attr);

  void setcursor(int row, int col);
  int cursorrow() const { return cursor_row_; }
  int cursorcol() const { return cursor_col_; }
  void setcursorshape(CursorShape shape);
  CursorShape cursorshape() const { return shape_; }

  // Redraws now if anything changed. Writers call it when a string is done; the
  // renderer limits itself to a frame rate so local output never slows the line.
  void present(bool force = false);
  // Repaint everything (after a shell or a resize).
  void repaint();

  // Keyboard: keys from the terminal (or pushed by tests), in arrival order.
  // Polling also draws a frame the frame-rate limit held back.
  bool keywaiting();
  // A key already taken from the terminal waits: no look at the terminal itself.
  bool keyqueued() const { return !keys_.empty(); }
  std::optional<KeyPair> readkey();
  void pushkey(KeyPair key);
  int keyfd() const;

  // Shift states the layer keeps itself; terminals send no Scroll Lock, so
  // Shift+F12 toggles it, and Insert toggles with the Ins key (still delivered).
  bool scrolllock() const { return scroll_lock_; }
  void setscrolllock(bool on) { scroll_lock_ = on; }
  bool insertmode() const { return insert_mode_; }
  void setinsertmode(bool on) { insert_mode_ = on; }

  bool isheadless() const { return renderer_ == nullptr; }
  // False for a console opened without a terminal: no local key can ever arrive.
  bool haskeyboard() const { return keyboard_; }
  void suspend();
  void resume();
  // The PC speaker: the terminal bell, nothing when headless. Tests count the rings.
  void bell();
  int bellsrung() const { return bells_; }

  const std::array<Cell, columns * rows>& cells() const { return cells_; }

 private:
  void moverow(int to, int from, int left, int right);
  void blankrow(int row, int left, int right, std::uint8_t attr);
  void pullkeys();
  bool keyboard_ = true;

  std::array<Cell, columns * rows> cells_{};
  int cursor_row_ = 0;
  int cursor_col_ = 0;
  CursorShape shape_ = CursorShape::Underline;
  bool dirty_ = true;
  std::int64_t last_present_ms_ = -1000;
  bool scroll_lock_ = false;
  bool insert_mode_ = true;
  std::deque<KeyPair> keys_;
  int bells_ = 0;
  std::unique_ptr<Renderer> renderer_;
};

// CP437 byte -> Unicode code point, for renderers and tests.
char32_t cp437tounicode(std::uint8_t ch);
// The nearest printable ASCII character, for terminals without UTF-8: line
// drawing becomes + - |, blocks #, accented letters their base letter.
char cp437toascii(std::uint8_t ch);
// The UTF-8 bytes of an upper-half character (0x80 to 0xFF) for a caller's
// UTF-8 terminal; the lower half is ASCII and its control bytes stay controls.
std::string_view cp437toutf8(std::uint8_t ch);
// The other way, for typed characters; nothing when CP437 has no such character.
std::optional<std::uint8_t> unicodetocp437(char32_t code);

}  // namespace platform
