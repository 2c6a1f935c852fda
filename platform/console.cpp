/*
 * Keeps the text screen in memory and copies it to a terminal through an optional renderer.
 * Writers change cells, cursor or shape and set dirty_ when something really differs; present
 * draws later, at a limited rate. Keys travel the other way, from the renderer into keys_, where
 * readkey takes them in order. Since keywaiting also calls present, a program that polls for keys
 * gets delayed frames drawn without asking.
 */
#include "platform/console.h"

#include <unistd.h>

#include <algorithm>

#include "platform/clock.h"
#include "platform/console_renderer.h"

namespace platform {
namespace {

// At most 40 frames a second: a caller's fast output is drawn as it stands then.
constexpr std::int64_t kFrameIntervalMs = 25;

bool inside(int row, int col) {
  return row >= 0 && row < Console::rows && col >= 0 && col < Console::columns;
}

struct Rect {
  int top, left, bottom, right;  // inclusive
  int height() const { return bottom - top + 1; }
};

// The rectangle cut to the screen, or nothing when no cell of it is on screen.
std::optional<Rect> cliprect(int top, int left, int bottom, int right) {
  // A rectangle from row -5 to 30 becomes 0 to 24. The scroll functions then count lines against
  // this cut height, not the one asked for.
  Rect r{std::max(top, 0), std::max(left, 0), std::min(bottom, Console::rows - 1),
         std::min(right, Console::columns - 1)};
  if (r.top > r.bottom || r.left > r.right) return std::nullopt;
  return r;
}

}  // namespace

std::unique_ptr<Console> Console::open() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    if (auto renderer = makecursesrenderer()) return std::make_unique<Console>(std::move(renderer));
  }
  auto console = headless();
  // headless() alone leaves keyboard_ true, because its user may push keys. Here no terminal or no
  // renderer was available, so callers must learn that no local key will come.
  console->keyboard_ = false;
  return console;
}

std::unique_ptr<Console> Console::headless() {
  return std::make_unique<Console>(nullptr);
}

Console::Console(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}

Console::~Console() = default;

Cell Console::cell(int row, int col) const {
  if (!inside(row, col)) return Cell{};
  return cells_[row * columns + col];
}

void Console::setcell(int row, int col, Cell cell) {
  if (!inside(row, col)) return;
  Cell& target = cells_[row * columns + col];
  // Writing the same cell again leaves dirty_ alone, so unchanged output costs no redraw.
  if (target == cell) return;
  target = cell;
  dirty_ = true;
}

void Console::setcells(int row, int col, std::span<const std::uint8_t> chars, std::uint8_t attr) {
  if (!inside(row, col)) return;
  // Text stops at the right edge and does not wrap: from column 78 only two characters fit.
  const std::size_t room = static_cast<std::size_t>(columns - col);
  Cell* target = &cells_[row * columns + col];
  for (std::size_t i = 0; i < chars.size() && i < room; ++i) {
    const Cell cell{chars[i], attr};
    if (target[i] == cell) continue;
    target[i] = cell;
    dirty_ = true;
  }
}

// Whole row segments move at once: a caller's long listing scrolls the local
// screen once a line, so this is on the path of every fast text.
void Console::moverow(int to, int from, int left, int right) {
  const auto width = static_cast<std::ptrdiff_t>(right - left + 1);
  const auto source = cells_.begin() + from * columns + left;
  std::copy(source, source + width, cells_.begin() + to * columns + left);
}

void Console::blankrow(int row, int left, int right, std::uint8_t attr) {
  const auto start = cells_.begin() + row * columns + left;
  std::fill(start, start + (right - left + 1), Cell{' ', attr});
}

void Console::scrollup(int top, int left, int bottom, int right, int lines, std::uint8_t attr) {
  auto r = cliprect(top, left, bottom, right);
  if (!r) return;
  // With lines equal to the height no row has a source left, so the loop blanks them all.
  if (lines <= 0 || lines > r->height()) lines = r->height();
  // Going downwards reads each source row before it is overwritten. For rows 0 to 4 and 2 lines,
  // rows 0 to 2 take 2 to 4, and 3 and 4 are blanked.
  for (int row = r->top; row <= r->bottom; ++row) {
    if (row + lines <= r->bottom)
      moverow(row, row + lines, r->left, r->right);
    else
      blankrow(row, r->left, r->right, attr);
  }
  dirty_ = true;
}

void Console::scrolldown(int top, int left, int bottom, int right, int lines, std::uint8_t attr) {
  auto r = cliprect(top, left, bottom, right);
  if (!r) return;
  if (lines <= 0 || lines > r->height()) lines = r->height();
  // Runs from the bottom up for the same reason: the sources lie above their targets, and the
  // other order would copy rows already replaced.
  for (int row = r->bottom; row >= r->top; --row) {
    if (row - lines >= r->top)
      moverow(row, row - lines, r->left, r->right);
    else
      blankrow(row, r->left, r->right, attr);
  }
  dirty_ = true;
}

void Console::setcursor(int row, int col) {
  // Unlike cell writes, a position off the screen is pulled to the nearest edge, not ignored.
  row = std::clamp(row, 0, rows - 1);
  col = std::clamp(col, 0, columns - 1);
  if (row == cursor_row_ && col == cursor_col_) return;
  cursor_row_ = row;
  cursor_col_ = col;
  dirty_ = true;
}

void Console::setcursorshape(CursorShape shape) {
  if (shape == shape_) return;
  shape_ = shape;
  dirty_ = true;
}

void Console::present(bool force) {
  if (!dirty_ && !force) return;
  // Clearing the flag is all there is to do when headless.
  if (!renderer_) {
    dirty_ = false;
    return;
  }
  std::int64_t now = systemclock().millis();
  // A frame that comes too early leaves dirty_ set, so a later call draws it with whatever has
  // changed since.
  if (!force && now - last_present_ms_ < kFrameIntervalMs) return;
  renderer_->present(cells_, cursor_row_, cursor_col_, shape_);
  last_present_ms_ = now;
  dirty_ = false;
}

void Console::repaint() {
  // The renderer must forget its picture first, or the forced present would skip cells it believes
  // are already shown.
  if (renderer_) renderer_->repaint();
  present(true);
}

void Console::pullkeys() {
  if (!renderer_) return;
  while (auto key = renderer_->pollkey()) {
    // The toggle key is consumed here and never reaches keys_, while Ins below flips its mode and
    // is queued as well.
    if (key->ascii == 0 && key->scan == scan::ScrollLock) {
      scroll_lock_ = !scroll_lock_;
      continue;
    }
    if (key->ascii == 0 && key->scan == scan::Ins) insert_mode_ = !insert_mode_;
    keys_.push_back(*key);
  }
}

bool Console::keywaiting() {
  // Drawing comes first, so the screen is brought up to date, frame rate permitting, before the
  // program acts on a key.
  present();
  pullkeys();
  return !keys_.empty();
}

std::optional<KeyPair> Console::readkey() {
  if (!keywaiting()) return std::nullopt;
  KeyPair key = keys_.front();
  keys_.pop_front();
  return key;
}

void Console::pushkey(KeyPair key) {
  // Goes straight into the queue, past the toggles in pullkeys: a pushed Ins is delivered but does
  // not change insert_mode_.
  keys_.push_back(key);
}

int Console::keyfd() const {
  // Clock::waitreadable ignores the -1, so a headless console can be passed to it like any other.
  return renderer_ ? renderer_->keyfd() : -1;
}

void Console::suspend() {
  if (renderer_) renderer_->suspend();
}

void Console::bell() {
  // Counted before the renderer is checked, so headless rings count too.
  ++bells_;
  if (renderer_) renderer_->bell();
}

void Console::resume() {
  if (!renderer_) return;
  renderer_->resume();
  // Whatever ran during the suspension may have overwritten the terminal, so everything is drawn
  // again without waiting for the frame interval.
  repaint();
}

}  // namespace platform
