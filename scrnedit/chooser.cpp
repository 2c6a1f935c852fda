/*
 * Lets the user walk the directories and pick a file from a scrolling list. choosefile keeps two
 * indexes into the entries, the chosen one and the first one shown, and each round brings them
 * into range, draws and waits for a key. Going into a directory changes the current directory of
 * the process, which is why a bare file name is enough as the answer.
 */
#include "scrnedit/chooser.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "scrnedit/dialogs.h"
#include "scrnedit/keys.h"
#include "scrnedit/screen.h"

namespace scrnedit {
namespace {

constexpr int kShown = 16;
// One less than the rows shown, so a page keeps one row of overlap: from entry 0, PgDn goes to 15,
// the last row in view.
constexpr int kPage = 15;
constexpr int kNameWidth = 12;
constexpr int kTop = 3, kLeft = 28, kRight = kLeft + kNameWidth + 10, kBottom = kTop + kShown + 1;
constexpr std::uint8_t kEsc = 27, kEnter = 13;

void drawlist(Ui& ui, const std::vector<platform::FoundFile>& entries, int first, int chosen) {
  drawbox(ui.console, kTop, kLeft, kBottom, kRight, attr::Chooser);
  drawtext(ui.console, kTop, kLeft + 2, " Load File ", attr::Chooser);
  for (int row = 0; row < kShown; ++row) {
    const int index = first + row;
    if (index >= static_cast<int>(entries.size())) break;
    const platform::FoundFile& entry = entries[index];
    std::string text = entry.name.substr(0, kNameWidth);
    text.resize(kNameWidth, ' ');
    // Both endings are seven characters wide, so the highlight has the same length on files and
    // directories.
    text = " " + text + (entry.directory ? " <DIR> " : "       ");
    drawtext(ui.console, kTop + 1 + row, kLeft + 1, text,
             index == chosen ? attr::Reverse : attr::Chooser);
  }
  ui.console.setcursor(kTop + 1 + (chosen - first), kLeft + 2);
}

}  // namespace

std::vector<platform::FoundFile> chooserentries() {
  std::vector<platform::FoundFile> files, directories;
  for (platform::FoundFile& entry : platform::findfiles("*.*"))
    (entry.directory ? directories : files).push_back(std::move(entry));
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  // At the root directory there is no relative part, and so no ".." entry.
  if (!error && here.has_relative_path()) {
    platform::FoundFile parent;
    parent.name = "..";
    parent.directory = true;
    directories.insert(directories.begin(), parent);
  }
  files.insert(files.end(), directories.begin(), directories.end());
  return files;
}

std::optional<std::string> choosefile(Ui& ui) {
  CoveredArea covered(ui, kTop, kLeft, kBottom, kRight);
  std::vector<platform::FoundFile> entries = chooserentries();
  int chosen = 0, first = 0;
  for (;;) {
    const int last = std::max(0, static_cast<int>(entries.size()) - 1);
    // The keys below move chosen without checking it; this brings it back into the list, and to 0
    // when the list is empty.
    chosen = std::clamp(chosen, 0, last);
    // Scrolls just far enough to show the chosen entry: with chosen 20 and first 0, the lower
    // bound is 20 - 16 + 1 = 5, so entries 5 to 20 are shown.
    first = std::clamp(first, std::max(0, chosen - kShown + 1), chosen);
    drawlist(ui, entries, first, chosen);
    std::optional<platform::KeyPair> key = ui.waitkey();
    if (!key || key->ascii == kEsc) return std::nullopt;
    if (isextended(*key)) {
      if (key->scan == platform::scan::Up) --chosen;
      if (key->scan == platform::scan::Down) ++chosen;
      if (key->scan == platform::scan::PgUp) chosen -= kPage;
      if (key->scan == platform::scan::PgDn) chosen += kPage;
      continue;
    }
    if (key->ascii != kEnter || entries.empty()) continue;
    const platform::FoundFile& entry = entries[chosen];
    if (!entry.directory) return entry.name;
    std::error_code error;
    std::filesystem::current_path(entry.name, error);
    if (error) errorbar(ui);
    // entry refers into the old list and must not be used after this. The list is read again even
    // when the change failed.
    entries = chooserentries();
    chosen = first = 0;
  }
}

}  // namespace scrnedit
