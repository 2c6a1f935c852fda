/*
 * Shows an 80x25 grid of cells through curses and turns terminal input into key pairs. A frame
 * given to present() is compared with a shadow of what was last drawn, and just the cells that
 * differ go to curses before one refresh. Input runs the other way: pollkey() reads curses codes,
 * translate() maps them for the decoder, and the decoder yields finished keys. The last frame is
 * kept because a resize arrives as a key code and is redrawn without the caller.
 */
#include "platform/console_renderer.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "platform/keydecoder.h"
#include "platform/screenrows.h"

namespace platform {
namespace {

// PC colour order (blue first) to the curses colour numbers (red first).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum class Palette { None, Eight, Sixteen };

struct KeyName {
  int code;
  TermKey key;
};

constexpr KeyName kCursesKeys[] = {
    {KEY_UP, TermKey::Up},
    {KEY_DOWN, TermKey::Down},
    {KEY_LEFT, TermKey::Left},
    {KEY_RIGHT, TermKey::Right},
    {KEY_HOME, TermKey::Home},
    {KEY_END, TermKey::End},
    {KEY_PPAGE, TermKey::PgUp},
    {KEY_NPAGE, TermKey::PgDn},
    {KEY_IC, TermKey::Ins},
    {KEY_DC, TermKey::Del},
    {KEY_BACKSPACE, TermKey::Backspace},
    {KEY_ENTER, TermKey::Enter},
    {KEY_BTAB, TermKey::BackTab},
    {KEY_A1, TermKey::Home},
    {KEY_C1, TermKey::End},
    {KEY_A3, TermKey::PgUp},
    {KEY_C3, TermKey::PgDn},
};

// Ctrl with cursor keys has no fixed curses code; terminfo names them.
struct ExtendedKeyName {
  const char* capability;
  TermKey key;
};

constexpr ExtendedKeyName kExtendedKeys[] = {
    {"kUP5", TermKey::CtrlUp},     {"kDN5", TermKey::CtrlDown},  {"kLFT5", TermKey::CtrlLeft},
    {"kRIT5", TermKey::CtrlRight}, {"kHOM5", TermKey::CtrlHome}, {"kEND5", TermKey::CtrlEnd},
    {"kPRV5", TermKey::CtrlPgUp},  {"kNXT5", TermKey::CtrlPgDn},
};

bool utf8locale() {
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

class CursesRenderer : public Renderer {
 public:
  explicit CursesRenderer(SCREEN* screen)
      : screen_(screen),
        decoder_(utf8locale() ? HighBytes::Utf8 : HighBytes::Meta),
        unicode_(utf8locale()) {
    // Raw input: Ctrl+C, Ctrl+S and Ctrl+Z are keys for the programs, as on the PC.
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    // Makes getch() return ERR at once when no input waits, which is what ends the loop in
    // pollkey().
    nodelay(stdscr, TRUE);
    meta(stdscr, TRUE);
    leaveok(stdscr, FALSE);
    set_escdelay(50);
    setupcolours();
    findextendedkeys();
    shadow_.assign(Console::columns * Console::rows, Cell{0, 0xFF});
  }

  ~CursesRenderer() override {
    // endwin() restores the terminal through the screen that delscreen() then frees, so the order
    // matters.
    endwin();
    delscreen(screen_);
  }

  void present(const std::array<Cell, 80 * 25>& cells, int cursor_row, int cursor_col,
               CursorShape shape) override {
    lastframe_ = cells;
    last_cursor_ = {cursor_row, cursor_col};
    last_shape_ = shape;
    const std::vector<int> rows = visiblerows(LINES, COLS);
    const int visible_cols = std::min(Console::columns, COLS);
    int cursor_line = -1;
    for (int line = 0; line < static_cast<int>(rows.size()); ++line) {
      const int row = rows[static_cast<std::size_t>(line)];
      if (row == kSizeNoteLine) {
        drawnote(line);
        continue;
      }
      if (row == cursor_row) cursor_line = line;
      for (int col = 0; col < visible_cols; ++col) {
        const Cell& cell = cells[row * Console::columns + col];
        // The shadow is indexed by console row, not terminal line, so it holds only while the
        // visible rows stay the same; a resize can change them and therefore goes through
        // repaint() first.
        Cell& drawn = shadow_[row * Console::columns + col];
        if (cell == drawn) continue;
        drawcell(line, col, cell);
        drawn = cell;
      }
    }
    curs_set(shape == CursorShape::Hidden ? 0 : shape == CursorShape::Block ? 2 : 1);
    if (cursor_line >= 0 && cursor_col < visible_cols) move(cursor_line, cursor_col);
    refresh();
  }

  std::optional<KeyPair> pollkey() override {
    // Keys still held by the decoder go out before more input is read.
    if (auto key = decoder_.next()) return key;
    for (int code = getch(); code != ERR; code = getch()) {
      if (code == KEY_RESIZE) {
        resized();
        continue;
      }
      decoder_.feed(translate(code));
      if (auto key = decoder_.next()) return key;
    }
    // With no more input waiting, idle() tells the decoder so before it is asked one last time.
    decoder_.idle();
    return decoder_.next();
  }

  int keyfd() const override { return STDIN_FILENO; }

  void suspend() override {
    // Saves the curses terminal modes that resume() puts back, so it has to come before endwin()
    // leaves them.
    def_prog_mode();
    endwin();
  }

  void resume() override {
    reset_prog_mode();
    repaint();
  }

  void bell() override { ::beep(); }

  void repaint() override {
    // Resetting the shadow together with clear() keeps the two in step; the cells reappear at the
    // next present(), not here.
    shadow_.assign(shadow_.size(), Cell{0, 0xFF});
    clear();
  }

 private:
  void setupcolours() {
    if (!has_colors() || start_color() == ERR) return;
    // The highest pair number is 256 with sixteen colours (1 + 15 + 15 * 16) and 64 with eight (1
    // + 7 + 7 * 8); COLOR_PAIRS counts pair 0 too, hence the strict comparisons.
    if (COLORS >= 16 && COLOR_PAIRS > 256)
      palette_ = Palette::Sixteen;
    else if (COLORS >= 8 && COLOR_PAIRS > 64)
      palette_ = Palette::Eight;
  }

  // Colour pairs are made the first time a combination is drawn.
  int pairfor(std::uint8_t attr) {
    // The low four bits are the foreground, the high four the background. Pair 0 is the curses
    // default, so numbering starts at 1. Attribute 0x1E gives fg 14 and bg 1: pair 31 with sixteen
    // colours, pair 15 with eight, where the bright bit is dropped here and drawcell() shows it as
    // bold.
    int fg = attr & 0x0F, bg = attr >> 4;
    if (palette_ == Palette::Eight) {
      int pair = 1 + (fg & 7) + (bg & 7) * 8;
      ensurepair(pair, kCursesColour[fg & 7], kCursesColour[bg & 7]);
      return pair;
    }
    int pair = 1 + fg + bg * 16;
    ensurepair(pair, kCursesColour[fg & 7] + (fg & 8), kCursesColour[bg & 7] + (bg & 8));
    return pair;
  }

  void ensurepair(int pair, int fg, int bg) {
    if (pairs_made_.size() <= static_cast<std::size_t>(pair)) pairs_made_.resize(pair + 1);
    if (pairs_made_[pair]) return;
    init_extended_pair(pair, fg, bg);
    pairs_made_[pair] = true;
  }

  void drawcell(int row, int col, Cell cell) {
    // Without UTF-8 the terminal cannot show the line drawing and accents:
    // their nearest ASCII keeps the screen readable.
    char32_t code =
        unicode_ ? cp437tounicode(cell.ch) : static_cast<char32_t>(cp437toascii(cell.ch));
    // A zero character would end the string and leave nothing to draw, so it becomes a blank.
    wchar_t text[2] = {static_cast<wchar_t>(code == 0 ? U' ' : code), 0};
    attr_t attrs = A_NORMAL;
    int pair = 0;
    if (palette_ == Palette::None) {
      if ((cell.attr >> 4) != 0) attrs |= A_REVERSE;
      if (cell.attr & 0x08) attrs |= A_BOLD;
    } else {
      pair = pairfor(cell.attr);
      if (palette_ == Palette::Eight && (cell.attr & 0x08)) attrs |= A_BOLD;
    }
    cchar_t drawn;
    // ncurses takes the pair from the last argument when one is given and ignores the short before
    // it.
    setcchar(&drawn, text, attrs, 0, &pair);
    mvadd_wch(row, col, &drawn);
  }

  void drawnote(int row) {
    std::string note = "Terminal " + std::to_string(COLS) + "x" + std::to_string(LINES) +
                       ": part of the 80x25 screen";
    move(row, 0);
    clrtoeol();
    attrset(A_REVERSE);
    addnstr(note.c_str(), COLS > 0 ? COLS - 1 : 0);
    attrset(A_NORMAL);
  }

  void resized() {
    // Redraw at the new size from the last frame the console handed over.
    repaint();
    present(lastframe_, last_cursor_.first, last_cursor_.second, last_shape_);
  }

  int translate(int code) const {
    if (code >= 0 && code <= 0xFF) return code;
    if (code >= KEY_F(1) && code <= KEY_F(24)) return termfunctionkey(code - KEY_F(1) + 1);
    for (const KeyName& name : kCursesKeys)
      if (name.code == code) return termkey(name.key);
    for (const auto& [curses_code, key] : extended_)
      if (curses_code == code) return termkey(key);
    return -1;
  }

  void findextendedkeys() {
    for (const ExtendedKeyName& name : kExtendedKeys) {
      const char* sequence = tigetstr(name.capability);
      // tigetstr() gives null for a capability the terminal lacks and -1 for a name that is not a
      // string capability.
      if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1)) continue;
      int code = key_defined(sequence);
      if (code > 0) extended_.push_back({code, name.key});
    }
  }

  SCREEN* screen_;
  KeyDecoder decoder_;
  bool unicode_;  // the locale shows CP437 through its Unicode glyphs
  Palette palette_ = Palette::None;
  std::vector<bool> pairs_made_;
  std::vector<Cell> shadow_;  // what the terminal shows now
  std::array<Cell, 80 * 25> lastframe_{};
  std::pair<int, int> last_cursor_{0, 0};
  CursorShape last_shape_ = CursorShape::Underline;
  std::vector<std::pair<int, TermKey>> extended_;
};

}  // namespace

std::unique_ptr<Renderer> makecursesrenderer() {
  // Must precede newterm() and the constructor: curses and utf8locale() both go by the locale's
  // character set.
  std::setlocale(LC_CTYPE, "");
  // Unlike initscr(), newterm() returns null on failure instead of ending the program.
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) return nullptr;
  set_term(screen);
  return std::make_unique<CursesRenderer>(screen);
}

}  // namespace platform
