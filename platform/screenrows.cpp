#include "platform/screenrows.h"

#include <algorithm>

#include "platform/console.h"

namespace platform {
namespace {

constexpr int kWindowTop = 4;  // the call's text runs from here down
constexpr int kKeyHelpRow = 3;
// Status rows a short terminal keeps, most wanted first: the row with the
// ring, carrier and chat-request fields, then the caller's name and minutes.
constexpr int kStatusByNeed[] = {2, 0, 1};

}  // namespace

// The caller's prompt and typing are at the bottom and a cleared screen starts
// at the window's top, so a short terminal gives up status rows first and the
// key-help row holds the note (F1 lists the keys).
std::vector<int> visiblerows(int lines, int cols) {
  std::vector<int> rows;
  lines = std::max(lines, 1);
  const bool cut = lines < Console::rows || cols < Console::columns;
  for (int row = 0; row < std::min(lines, Console::rows); ++row) rows.push_back(row);
  if (!cut) return rows;
  if (lines > Console::rows) {
    rows.push_back(kSizeNoteLine);
    return rows;
  }
  const int window = Console::rows - kWindowTop;
  const int status = std::clamp(lines - 1 - window, 0, kKeyHelpRow);
  std::vector<int> kept(kStatusByNeed, kStatusByNeed + status);
  std::sort(kept.begin(), kept.end());
  rows = kept;
  rows.push_back(kSizeNoteLine);
  const int rest = lines - static_cast<int>(rows.size());
  for (int row = Console::rows - rest; row < Console::rows; ++row) rows.push_back(row);
  return rows;
}

}  // namespace platform
