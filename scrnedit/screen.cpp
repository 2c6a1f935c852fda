/*
 * Paints the editor's state into console cells, row by row from the menu bar down. Everything goes
 * through drawtext(), which sets single cells; fillrow() and drawbox() build strings for it. Rows
 * are filled before text is laid on them, so that nothing of the former content remains.
 * drawscreen() repaints the whole screen from the Editor and changes nothing in it.
 */
#include "scrnedit/screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace scrnedit {
namespace {

constexpr std::string_view kTopSentinel = "===== Top of File ======";
constexpr std::string_view kBottomSentinel = "==== Bottom of File ====";
constexpr std::string_view kBorderName = " Editor ";
constexpr std::string_view kModified = "Modified";
constexpr std::string_view kInsert = "Insert";
constexpr std::string_view kKeyHelp = "F1=Help  F2=Save  F3=Load  ALT+X=Exit";
constexpr int kModifiedColumn = 69;
constexpr int kInsertColumn = 2;
constexpr int kKeyHelpColumn = 10;
constexpr int kCountsColumn = 48;

void drawborders(platform::Console& console, const Editor& editor) {
  fillrow(console, kTopBorderRow, glyph::DoubleHorizontal, attr::Normal);
  drawtext(console, kTopBorderRow, 3, kBorderName, attr::Normal);
  if (editor.modified()) drawtext(console, kTopBorderRow, kModifiedColumn, kModified, attr::Normal);

  fillrow(console, kStatusRow, glyph::DoubleHorizontal, attr::Normal);
  if (editor.mode() == TypingMode::Insert)
    drawtext(console, kStatusRow, kInsertColumn, kInsert, attr::Normal);
  drawtext(console, kStatusRow, kKeyHelpColumn, kKeyHelp, attr::Normal);
  char counts[64];
  // The text is 32 characters wide and so runs from column 48 exactly to the right edge. The
  // widths suffice for 65535 lines and column 256.
  std::snprintf(counts, sizeof counts, " Total %5d Line %5d Col %3d ", editor.linecount(),
                editor.line(), editor.column());
  drawtext(console, kStatusRow, kCountsColumn, counts, attr::Normal);
}

void drawwindow(platform::Console& console, const Editor& editor) {
  for (int row = 0; row < kWindowRows; ++row) {
    // Index 0 is the top sentinel and linecount() + 1 the bottom one; rows beyond that keep an
    // empty text and come out blank.
    const int shown = editor.topline() + row;
    std::string_view text;
    if (shown == 0)
      text = kTopSentinel;
    else if (shown <= editor.linecount())
      text = editor.linetext(shown);
    else if (shown == editor.linecount() + 1)
      text = kBottomSentinel;
    // The second test keeps the highlight off the bottom sentinel and the blank rows, whatever the
    // end mark says.
    const std::uint8_t attribute = editor.block().contains(shown) && shown <= editor.linecount()
                                       ? attr::Reverse
                                       : attr::Normal;
    const std::size_t skip = static_cast<std::size_t>(editor.firstcolumn() - 1);
    // substr() throws when the start lies past the end, so a line scrolled wholly out of view is
    // replaced by an empty one.
    text = skip < text.size() ? text.substr(skip) : std::string_view();
    // Filling with the line's attribute first makes a block line reverse across all 80 columns,
    // even when it is short or empty.
    fillrow(console, kWindowTopRow + row, ' ', attribute);
    drawtext(console, kWindowTopRow + row, 0, text, attribute);
  }
}

}  // namespace

void drawtext(platform::Console& console, int row, int col, std::string_view text,
              std::uint8_t attribute) {
  for (char ch : text) {
    if (col >= platform::Console::columns) break;
    // The cast keeps glyphs above 0x7F at their byte value where char is signed.
    console.setcell(row, col++, platform::Cell{static_cast<std::uint8_t>(ch), attribute});
  }
}

void fillrow(platform::Console& console, int row, char ch, std::uint8_t attribute) {
  drawtext(console, row, 0, std::string(platform::Console::columns, ch), attribute);
}

void drawbox(platform::Console& console, int top, int left, int bottom, int right,
             std::uint8_t attribute) {
  // right must be greater than left, or the count turns negative; left 2 and right 20 give 17
  // cells between the edges.
  const int inner = right - left - 1;
  for (int row = top; row <= bottom; ++row) {
    char edge = '\xB3', fill = ' ';
    char first = edge, last = edge;
    if (row == top || row == bottom) {
      fill = '\xC4';
      first = row == top ? '\xDA' : '\xC0';
      last = row == top ? '\xBF' : '\xD9';
    }
    drawtext(console, row, left, std::string(1, first) + std::string(inner, fill) + last,
             attribute);
  }
}

void drawscreen(platform::Console& console, const Editor& editor, std::string_view title) {
  fillrow(console, kMenuBarRow, ' ', attr::MenuBar);
  drawtext(console, kMenuBarRow, 0, kMenuBar, attr::MenuBar);
  drawtext(console, kMenuBarRow, static_cast<int>(kMenuBar.size()), kMenuHint, attr::MenuBar);
  fillrow(console, kTitleRow, ' ', attr::Title);
  // A long path shows its end, where the file's name is.
  if (title.size() > platform::Console::columns)
    title = title.substr(title.size() - platform::Console::columns);
  drawtext(console, kTitleRow, 0, title, attr::Title);
  drawborders(console, editor);
  drawwindow(console, editor);
  fillrow(console, 24, ' ', attr::Normal);
  console.setcursor(kWindowTopRow + editor.line() - editor.topline(),
                    editor.column() - editor.firstcolumn());
  console.setcursorshape(editor.mode() == TypingMode::Insert ? platform::CursorShape::Underline
                                                             : platform::CursorShape::Block);
}

}  // namespace scrnedit
