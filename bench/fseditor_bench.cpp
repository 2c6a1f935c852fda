// Bytes the full-screen editor sends a caller: per typed key, per cursor key
// and per line opened or joined inside a 900-line text, and for a whole redraw.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "board/editor/editorview.h"

namespace {

using board::editor::EditKey;
using board::editor::EditorView;
using board::editor::FullScreenText;
using Key = board::editor::EditorKeyDecoder::Key;

constexpr int kLines = 900;
constexpr int kWindow = 20;
constexpr int kScreen = 24;

std::vector<std::string> longtext() {
  std::vector<std::string> lines;
  for (int i = 0; i < kLines; ++i)
    lines.push_back("Line " + std::to_string(i) +
                    " of a long letter, with words to wrap and move.");
  return lines;
}

// Average bytes per key of count keys made by next.
template <typename Next>
double bytesperkey(int count, Next next) {
  FullScreenText text;
  text.settext(longtext());
  EditorView view(text, kWindow, kScreen);
  view.redraw();
  for (int i = 0; i < 450; ++i) view.apply({EditKey::Down, 0});  // the middle of the text
  view.render();
  std::size_t bytes = 0;
  for (int i = 0; i < count; ++i) {
    view.apply(next(i));
    bytes += view.render().size();
  }
  return static_cast<double>(bytes) / count;
}

}  // namespace

int main() {
  std::mt19937 random(5);
  const double typing = bytesperkey(2000, [&](int) {
    return Key{EditKey::Char, static_cast<char>('a' + random() % 26)};
  });
  const double inserting = bytesperkey(2000, [&](int i) {
    return i % 2 == 0 ? Key{EditKey::Home, 0} : Key{EditKey::Char, 'x'};
  });
  const double arrows = bytesperkey(2000, [&](int) {
    static const EditKey moves[] = {EditKey::Up, EditKey::Down, EditKey::Left, EditKey::Right};
    return Key{moves[random() % 4], 0};
  });
  const double lines = bytesperkey(2000, [&](int i) {
    return i % 2 == 0 ? Key{EditKey::Enter, 0} : Key{EditKey::Backspace, 0};
  });
  const double scrolling = bytesperkey(800, [&](int i) {
    return Key{(i / 200) % 2 == 0 ? EditKey::Down : EditKey::Up, 0};
  });
  FullScreenText text;
  text.settext(longtext());
  EditorView view(text, kWindow, kScreen);
  const std::size_t redraw = view.redraw().size();
  std::printf(
      "fseditor: bytes per key, 900-line text, 80x24: typing %.1f, inserting at a line's start "
      "%.1f, "
      "arrows %.1f, Enter/Backspace %.1f, scrolling %.1f; redraw %zu bytes\n",
      typing, inserting, arrows, lines, scrolling, redraw);
  return 0;
}
