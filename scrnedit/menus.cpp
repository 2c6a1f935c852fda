/*
 * Draws one pull-down menu at a time and turns the keys pressed in it into a Command. runmenus()
 * holds the whole state in two indexes, the current menu and the chosen item; each round draws
 * them, waits for one key and adjusts them. The chosen command is returned, not carried out.
 */
#include "scrnedit/menus.h"

#include <algorithm>
#include <string>

#include "scrnedit/screen.h"

namespace scrnedit {
namespace {

constexpr std::uint8_t kEsc = 27, kEnter = 13;

constexpr MenuItem kFileItems[] = {
    {"Load F3", Command::Load}, {"Save F2", Command::Save},   {"Save As", Command::SaveAs},
    {"New", Command::New},      {"DOS Shell", Command::None}, {"Exit ALT+X", Command::Exit},
};
constexpr MenuItem kUtilityItems[] = {
    {"Help F1", Command::Help},
    {"Change Drive", Command::ChangeDrive},
    {"Time & Date", Command::TimeAndDate},
    {"Print File", Command::PrintFile},
    {"Lock Terminal", Command::None},
};
constexpr MenuItem kBlockItems[] = {
    {"Set Begin Alt+B", Command::SetBegin},     {"Set End Alt+E", Command::SetEnd},
    {"Copy Block Alt+C", Command::CopyBlock},   {"Delete Block Alt+D", Command::DeleteBlock},
    {"Move Block Alt+M", Command::MoveBlock},   {"Hide Block Alt+H", Command::HideBlock},
    {"Print Block Alt+P", Command::PrintBlock},
};
// Each column must match where the word stands in kMenuBar, since drawmenu() paints the title over
// it in reverse.
constexpr Menu kMenus[] = {
    {"File", 4, kFileItems},
    {"Edit", 13, {}},
    {"Utility", 22, kUtilityItems},
    {"Block", 34, kBlockItems},
};

// In C++ the remainder of a negative value is negative, hence the added count: -1 with 4 menus
// gives -1, then 3, the last menu.
int wrap(int value, int count) {
  return ((value % count) + count) % count;
}

void drawmenu(Ui& ui, const Menu& menu, int chosen) {
  drawtext(ui.console, kMenuBarRow, menu.column - 1, " " + std::string(menu.title) + " ",
           attr::Reverse);
  // A menu without items gets no box; only its title is highlighted.
  if (menu.items.empty()) {
    ui.console.setcursor(kMenuBarRow, menu.column);
    return;
  }
  std::size_t width = 0;
  for (const MenuItem& item : menu.items) width = std::max(width, item.text.size());
  const int left = menu.column - 2;
  // The box leaves a blank on either side of the widest item. For Utility, left is 20 and the
  // width 13, so right is 36 with 15 cells inside, matching the text resized to width + 2.
  const int right = left + static_cast<int>(width) + 3;
  const int bottom = kMenuBarRow + 2 + static_cast<int>(menu.items.size());
  drawbox(ui.console, kMenuBarRow + 1, left, bottom, right, attr::MenuBar);
  for (int i = 0; i < static_cast<int>(menu.items.size()); ++i) {
    std::string text = " " + std::string(menu.items[i].text);
    text.resize(width + 2, ' ');
    drawtext(ui.console, kMenuBarRow + 2 + i, left + 1, text,
             i == chosen ? attr::Reverse : attr::MenuBar);
  }
  ui.console.setcursor(kMenuBarRow + 2 + chosen, left + 2);
}

}  // namespace

std::span<const Menu> menus() {
  return kMenus;
}

Command runmenus(Ui& ui) {
  const int count = static_cast<int>(std::size(kMenus));
  int current = 0, chosen = 0;
  for (;;) {
    const Menu& menu = kMenus[current];
    std::optional<platform::KeyPair> key;
    {
      // The area must take in the tallest box: the seven Block items end at row 9, within the 12
      // covered here. It is released before the key is acted on, so the next round starts with a
      // new one.
      CoveredArea covered(ui, kMenuBarRow, 0, kMenuBarRow + 12, platform::Console::columns - 1);
      drawmenu(ui, menu, chosen);
      key = ui.waitkey();
    }
    if (!key || key->ascii == kEsc) return Command::None;
    const int items = static_cast<int>(menu.items.size());
    // Enter on the empty Edit menu closes the menus, as there is no item to index.
    if (key->ascii == kEnter) return items > 0 ? menu.items[chosen].command : Command::None;
    if (!isextended(*key)) continue;
    switch (key->scan) {
      case platform::scan::F4:
        return Command::None;
      case platform::scan::Left:
        // The choice goes back to the first item because the menus differ in length; index 6 of
        // Block would lie outside File.
        current = wrap(current - 1, count), chosen = 0;
        break;
      case platform::scan::Right:
        current = wrap(current + 1, count), chosen = 0;
        break;
      case platform::scan::Up:
        if (items > 0) chosen = wrap(chosen - 1, items);
        break;
      case platform::scan::Down:
        if (items > 0) chosen = wrap(chosen + 1, items);
        break;
      default:
        break;
    }
  }
}

}  // namespace scrnedit
