/*
 * Draws the editor's small boxes and bars over the text and waits in each for its answer. Messages
 * go through shadedbar or textbox, which any key closes, while the questions run their own key
 * loops and ignore keys that do not fit. The end of the input also closes a box: the questions
 * report it as InputEnded or as no value, and the message boxes simply return. Nothing here acts
 * on an answer; that is left to the caller.
 */
#include "scrnedit/dialogs.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "scrnedit/keys.h"
#include "scrnedit/screen.h"

namespace scrnedit {
namespace {

constexpr std::uint8_t kEsc = 27, kEnter = 13, kBackspace = 8;
constexpr int kBarRow = 10;
constexpr int kNameLength = 28;

void shadedbar(Ui& ui, std::string_view text) {
  CoveredArea covered(ui, kBarRow, 0, kBarRow, platform::Console::columns - 1);
  fillrow(ui.console, kBarRow, glyph::Shade, attr::Error);
  // Centres the text, which must not be wider than the screen or the column would be negative. On
  // 80 columns the six letters of "ERROR!" start at 37.
  const int col = (platform::Console::columns - static_cast<int>(text.size())) / 2;
  drawtext(ui.console, kBarRow, col, text, attr::Error);
  ui.waitkey();
}

// Boxes with one line of text each, closed by any key.
void textbox(Ui& ui, int top, const std::vector<std::string_view>& lines) {
  std::size_t width = 0;
  for (std::string_view line : lines) width = std::max(width, line.size());
  // The 4 stands for two borders and a blank on each side. On 80 columns a widest line of 16 gives
  // left 30 and right 49, with the text in columns 32 to 47.
  const int left = (platform::Console::columns - static_cast<int>(width) - 4) / 2;
  const int right = left + static_cast<int>(width) + 3;
  const int bottom = top + static_cast<int>(lines.size()) + 1;
  CoveredArea covered(ui, top, left, bottom, right);
  drawbox(ui.console, top, left, bottom, right, attr::MenuBar);
  for (std::size_t i = 0; i < lines.size(); ++i)
    drawtext(ui.console, top + 1 + static_cast<int>(i), left + 2, lines[i], attr::MenuBar);
  ui.waitkey();
}

}  // namespace

void errorbar(Ui& ui) {
  shadedbar(ui, "ERROR!");
}

void noticebar(Ui& ui, std::string_view text) {
  shadedbar(ui, std::string(" ") + std::string(text) + " ");
}

SaveAnswer savequestion(Ui& ui) {
  constexpr std::string_view question = " Save changes?   ";
  constexpr int top = 8, left = 30;
  const int right = left + static_cast<int>(question.size()) + 1;
  CoveredArea covered(ui, top, left, top + 2, right);
  drawbox(ui.console, top, left, top + 2, right, attr::MenuBar);
  drawtext(ui.console, top + 1, left + 1, question, attr::MenuBar);
  // Column 45 is the first blank after the question mark.
  ui.console.setcursor(top + 1, left + 15);
  for (;;) {
    std::optional<platform::KeyPair> key = ui.waitkey();
    // The end of the input must leave the loop here, as no Y or N can come any more. Esc is no
    // answer and the question stays.
    if (!key) return SaveAnswer::InputEnded;
    if (key->ascii == 'Y' || key->ascii == 'y') return SaveAnswer::Save;
    if (key->ascii == 'N' || key->ascii == 'n') return SaveAnswer::DontSave;
  }
}

std::optional<std::string> writeto(Ui& ui) {
  constexpr int top = 8, left = 20, right = left + kNameLength + 13;
  CoveredArea covered(ui, top, left, top + 2, right);
  drawbox(ui.console, top, left, top + 2, right, attr::MenuBar);
  drawtext(ui.console, top + 1, left + 2, "Write to", attr::MenuBar);
  constexpr int field = left + 11;
  std::string name;
  for (;;) {
    // Blanks the whole field each round, or a character removed by Backspace would stay on the
    // screen.
    drawtext(ui.console, top + 1, field, std::string(kNameLength, ' '), attr::Reverse);
    drawtext(ui.console, top + 1, field, name, attr::Reverse);
    // With all 28 characters typed the cursor rests on the last cell, column 58, instead of
    // stepping out of the field.
    ui.console.setcursor(
        top + 1, field + static_cast<int>(std::min<std::size_t>(name.size(), kNameLength - 1)));
    std::optional<platform::KeyPair> key = ui.waitkey();
    if (!key || key->ascii == kEsc) return std::nullopt;
    if (key->ascii == kEnter) {
      // Enter on an empty field counts as a cancel, so a name handed back has at least one
      // character.
      if (name.empty()) return std::nullopt;
      return name;
    }
    if (key->ascii == kBackspace) {
      if (!name.empty()) name.pop_back();
    } else if (!isextended(*key) && key->ascii >= 0x20 && key->ascii != 0x7F &&
               name.size() < kNameLength) {
      // Control codes, 0x7F, extended keys and a 29th character are dropped without a message.
      name += static_cast<char>(key->ascii);
    }
  }
}

void helpbox(Ui& ui) {
  textbox(ui, 4,
          {"ALT+N  Insert a line            ALT+Y  Delete the line",
           "ALT+B  Mark the block's begin   ALT+E  Mark the block's end",
           "ALT+C  Copy the block           ALT+M  Move the block",
           "ALT+D  Delete the block         ALT+H  Hide the block",
           "ALT+P  Print the block          ALT+F  Open the menus",
           "Ins    Insert or overwrite      ALT+X  Exit",
           "Ctrl+PgUp  First line           Ctrl+PgDn  Last line", "",
           "The block runs from its begin line up to the line before its end.",
           "Press any key to go back to the text."});
}

std::optional<char> changedrive(Ui& ui, char current) {
  std::string text = "Change Disk-Drive From [ ] to [ ]";
  // Index 24 is the blank inside the first pair of brackets; index 31, inside the second pair, is
  // where the cursor goes below. Changing the wording means changing both numbers.
  text[24] = current;
  constexpr int top = 9;
  const int left = (platform::Console::columns - static_cast<int>(text.size()) - 4) / 2;
  const int right = left + static_cast<int>(text.size()) + 3;
  CoveredArea covered(ui, top, left, top + 2, right);
  drawbox(ui.console, top, left, top + 2, right, attr::MenuBar);
  drawtext(ui.console, top + 1, left + 2, text, attr::MenuBar);
  ui.console.setcursor(top + 1, left + 2 + 31);
  for (;;) {
    std::optional<platform::KeyPair> key = ui.waitkey();
    if (!key || key->ascii == kEsc) return std::nullopt;
    // One letter answers at once, without Enter, and is made upper case. Whether it differs from
    // the current drive and lies within A to Z is checked by App::changedrive.
    if (std::isalpha(key->ascii)) return static_cast<char>(std::toupper(key->ascii));
  }
}

void timeanddate(Ui& ui, platform::Clock& clock) {
  // The clock is read once, so the box shows the moment it was opened and does not tick.
  const platform::LocalTime now = clock.local();
  char date[32], time[32];
  std::snprintf(date, sizeof date, "Date  %02d-%02d-%04d", now.month, now.day, now.year);
  std::snprintf(time, sizeof time, "Time  %02d:%02d:%02d", now.hour, now.minute, now.second);
  // textbox gets views into these two buffers, which stay alive until it returns.
  textbox(ui, 9, {date, time});
}

}  // namespace scrnedit
