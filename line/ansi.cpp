// The CSI sequences the local screen understands, one small handler each,
// registered right below its body.
#include <algorithm>
#include <array>

#include "line/conscreen.h"
#include "platform/asciitext.h"

namespace line {
namespace {

constexpr int kMaxParams = 20;
// Larger numbers mean nothing on an 80x25 screen; the cap keeps them from overflowing.
constexpr int kNumberCap = 9999;

struct CsiParams {
  // Zeroed, so a parameter left out between semicolons reads as 0: "5;;7" gives 5, 0, 7.
  std::array<int, kMaxParams> values{};
  int count = 0;

  int first() const { return count > 0 ? values[0] : 0; }
  // A count where a missing parameter means 1.
  int countordefault() const { return count > 0 ? values[0] : 1; }
  // A count where both a missing parameter and 0 mean 1.
  int atleastone() const { return std::max(first(), 1); }
};

// Parameters count only when the sequence starts with a digit.
CsiParams parseparams(std::string_view body) {
  CsiParams params;
  if (body.empty() || !platform::isasciidigit(body.front())) return params;
  params.count = 1;
  for (char c : body) {
    if (c == ';') {
      // A parameter past the twentieth stops the parse; the twenty already read stay valid.
      if (params.count == kMaxParams) break;
      ++params.count;
    } else if (platform::isasciidigit(c)) {
      int& value = params.values[params.count - 1];
      // Capped after each digit, so the largest value computed is 9999 * 10 + 9 = 99999, which
      // fits an int.
      value = std::min(value * 10 + (c - '0'), kNumberCap);
    } else {
      break;
    }
  }
  return params;
}

using CsiHandler = void (*)(ConsoleScreen&, const CsiParams&);

// The table is a local static, so it is built by whichever Register constructor asks for it first
// and does not depend on the order of the file's globals.
std::array<CsiHandler, 128>& handlers() {
  static std::array<CsiHandler, 128> table{};
  return table;
}

// Fills the table while globals are constructed, before any sequence arrives. The index is not
// checked here, so final must be below 128; a second entry for one character replaces the first.
struct Register {
  Register(char final, CsiHandler handler) {
    handlers()[static_cast<unsigned char>(final)] = handler;
  }
};

platform::Cell cellat(const ConsoleScreen& s, int col) {
  return s.console.cell(s.row, col);
}

// Copies from the right edge back to the cursor, so a cell is read before it is overwritten. With
// right 80, col 70 and n 3, cell 79 takes 76, down to 73 taking 70, and then 70 to 72 are blanked.
void insertblanks(ConsoleScreen& s, const CsiParams& p) {
  int n = std::min(p.atleastone(), s.window.right - s.col);
  for (int c = s.window.right - 1; c >= s.col + n; --c)
    s.console.setcell(s.row, c, cellat(s, c - n));
  s.blank(s.row, s.col, s.col + n);
}
const Register kInsertBlanksEntry('@', insertblanks);

void cursorup(ConsoleScreen& s, const CsiParams& p) {
  // An explicit 0 leaves the cursor where it is, because countordefault turns only a missing
  // parameter into 1.
  s.row = std::max(s.row - p.countordefault(), s.window.top);
}
const Register kCursorUpEntry('A', cursorup);

void cursordown(ConsoleScreen& s, const CsiParams& p) {
  s.row = std::min(s.row + p.countordefault(), s.window.bottom - 1);
}
const Register kCursorDownEntry('B', cursordown);

void cursorright(ConsoleScreen& s, const CsiParams& p) {
  s.col = std::min(s.col + p.countordefault(), s.window.right - 1);
}
const Register kCursorRightEntry('C', cursorright);

void cursorleft(ConsoleScreen& s, const CsiParams& p) {
  s.col = std::max(s.col - p.countordefault(), s.window.left);
}
const Register kCursorLeftEntry('D', cursorleft);

// Parameters count from 1 within the window, cells from its top left corner. In a window of height
// 25 with top 0, row 30 is clamped to 25 and lands on row 24; row 0 is clamped to 1 and lands on
// row 0.
void cursorposition(ConsoleScreen& s, const CsiParams& p) {
  int row = p.count > 0 ? p.values[0] : 1;
  int col = p.count > 1 ? p.values[1] : 1;
  s.row = s.window.top + std::clamp(row, 1, s.height()) - 1;
  s.col = s.window.left + std::clamp(col, 1, s.width()) - 1;
}
const Register kCursorPositionEntry('H', cursorposition);

void eraseindisplay(ConsoleScreen& s, const CsiParams& p) {
  // A missing parameter reads as 0 here and so erases nothing. The cursor does not move in either
  // case.
  if (p.first() != 2) return;
  for (int row = s.window.top; row < s.window.bottom; ++row)
    s.blank(row, s.window.left, s.window.right);
}
const Register kEraseInDisplayEntry('J', eraseindisplay);

void eraseinline(ConsoleScreen& s, const CsiParams& p) {
  switch (p.first()) {
    case 0:
      s.blank(s.row, s.col, s.window.right);
      break;
    case 1:
      // blank stops before its end column, so the + 1 takes in the cursor's own cell.
      s.blank(s.row, s.window.left, s.col + 1);
      break;
    case 2:
      s.blank(s.row, s.window.left, s.window.right);
      break;
    default:
      break;
  }
}
const Register kEraseInLineEntry('K', eraseinline);

void insertlines(ConsoleScreen& s, const CsiParams& p) {
  // Limited to the rows from the cursor to the window's bottom. The scroll calls take the last row
  // and column themselves, hence the - 1, while blank takes the one after.
  int n = std::min(p.atleastone(), s.window.bottom - s.row);
  s.console.scrolldown(s.row, s.window.left, s.window.bottom - 1, s.window.right - 1, n, s.attr);
}
const Register kInsertLinesEntry('L', insertlines);

void deletelines(ConsoleScreen& s, const CsiParams& p) {
  int n = std::min(p.atleastone(), s.window.bottom - s.row);
  s.console.scrollup(s.row, s.window.left, s.window.bottom - 1, s.window.right - 1, n, s.attr);
}
const Register kDeleteLinesEntry('M', deletelines);

// The reverse of insertblanks, so it copies from left to right. With right 80, col 70 and n 3,
// cells 70 to 76 take 73 to 79, and 77 to 79 are blanked.
void deletechars(ConsoleScreen& s, const CsiParams& p) {
  int n = std::min(p.atleastone(), s.window.right - s.col);
  for (int c = s.col; c + n < s.window.right; ++c) s.console.setcell(s.row, c, cellat(s, c + n));
  s.blank(s.row, s.window.right - n, s.window.right);
}
const Register kDeleteCharsEntry('P', deletechars);

void scrollup(ConsoleScreen& s, const CsiParams& p) {
  s.scrollwindowup(p.atleastone());
}
const Register kScrollUpEntry('S', scrollup);

void scrolldown(ConsoleScreen& s, const CsiParams& p) {
  s.scrollwindowdown(p.atleastone());
}
const Register kScrollDownEntry('T', scrolldown);

// ANSI colour numbers to PC colours; yellow is bright in front, brown behind.
constexpr std::uint8_t kForeground[8] = {0, 4, 2, 14, 1, 5, 3, 7};
constexpr std::uint8_t kBackground[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// One SGR number; false for a number that ends the sequence.
bool selectgraphic(ConsoleScreen& s, int number) {
  // The attribute byte keeps the foreground in its low four bits and the background in its high
  // four; bit 8 of the foreground is brightness.
  int fg = s.attr & 0x0F, bg = s.attr >> 4;
  if (number == 0) {
    fg = s.default_fg;
    bg = s.default_bg;
  } else if (number == 1) {
    fg |= 8;
  } else if (number == 4) {
  } else if (number == 5) {
    bg |= 8;
  } else if (number == 7) {
    // The colours swap but the brightness bit stays in front: 0x1F, bright white on blue, becomes
    // 0x79.
    int old_fg = fg;
    fg = (bg & 7) | (old_fg & 8);
    bg = old_fg & 7;
  } else if (number == 8) {
    fg = bg = 0;
  } else if (number >= 30 && number <= 37) {
    fg = kForeground[number - 30] | (fg & 8);
  } else if (number >= 40 && number <= 47) {
    bg = kBackground[number - 40];
  } else {
    return false;
  }
  // Packs both halves again: foreground 14 on background 1 gives 0x1E.
  s.attr = static_cast<std::uint8_t>((fg & 0x0F) | (bg & 0x0F) << 4);
  return true;
}

void graphicrendition(ConsoleScreen& s, const CsiParams& p) {
  if (p.count == 0) {
    selectgraphic(s, 0);
    return;
  }
  // Numbers ahead of an unknown one keep their effect: "1;99;31" turns brightness on and never
  // reaches 31.
  for (int i = 0; i < p.count; ++i)
    if (!selectgraphic(s, p.values[i])) return;
}
const Register kGraphicRenditionEntry('m', graphicrendition);

void savecursor(ConsoleScreen& s, const CsiParams&) {
  // Only the position is kept, not the attribute. There is a single saved place, so a second save
  // overwrites the first.
  s.saved_row = s.row;
  s.saved_col = s.col;
}
const Register kSaveCursorEntry('s', savecursor);

// The window may have moved since the save; the cursor stays inside it.
void restorecursor(ConsoleScreen& s, const CsiParams&) {
  s.row = s.saved_row;
  s.col = s.saved_col;
  s.clampcursor();
}
const Register kRestoreCursorEntry('u', restorecursor);

}  // namespace

// Expects the parameters and the final character alone, as in "12;5H". With the escape lead-in
// still in front, parseparams would see no leading digit and report no parameters.
void ansiinterpret(ConsoleScreen& screen, std::string_view sequence) {
  if (sequence.empty()) return;
  auto final = static_cast<unsigned char>(sequence.back());
  // The range test must come before the look-up, since a byte of 128 or more would index past the
  // table. Characters without a handler are ignored.
  if (final >= handlers().size() || handlers()[final] == nullptr) return;
  handlers()[final](screen, parseparams(sequence.substr(0, sequence.size() - 1)));
}

}  // namespace line
