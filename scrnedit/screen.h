// Drawing onto the 80x25 console: the menu bar, the title line, the borders,
// the text window and the status line, plus the boxes the dialogs use.
// Rows and columns here are screen coordinates counted from 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "scrnedit/editor.h"

namespace scrnedit {

namespace attr {
inline constexpr std::uint8_t Normal = 0x07;
inline constexpr std::uint8_t Reverse = 0x70;  // block lines, highlighted menu entries
inline constexpr std::uint8_t Title = 0x0E;    // yellow
inline constexpr std::uint8_t MenuBar = 0x1F;
inline constexpr std::uint8_t Chooser = 0x1E;  // yellow on blue
inline constexpr std::uint8_t Error = 0x0C;
}  // namespace attr

namespace glyph {
inline constexpr char DoubleHorizontal = '\xCD';
inline constexpr char Shade = '\xB1';
}  // namespace glyph

inline constexpr int kMenuBarRow = 0;
inline constexpr int kTitleRow = 1;
inline constexpr int kTopBorderRow = 2;
inline constexpr int kWindowTopRow = 3;
inline constexpr int kStatusRow = 23;

inline constexpr std::string_view kMenuBar = "    File     Edit     Utility     Block    ";
inline constexpr std::string_view kMenuHint = "-F4-This Menu";

// Text at a cell, cut at the right edge.
void drawtext(platform::Console& console, int row, int col, std::string_view text,
              std::uint8_t attribute);
void fillrow(platform::Console& console, int row, char ch, std::uint8_t attribute);
// A single-line frame around [top,bottom] x [left,right] (inclusive), inside blanked.
void drawbox(platform::Console& console, int top, int left, int bottom, int right,
             std::uint8_t attribute);

// The whole editing screen for the editor's state, the cursor on its cell.
void drawscreen(platform::Console& console, const Editor& editor, std::string_view title);

}  // namespace scrnedit
