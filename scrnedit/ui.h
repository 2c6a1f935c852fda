// What the dialogs share: the console, the console driver that saves and
// restores what a box covers, and the source of keys.
#pragma once

#include <functional>
#include <optional>

#include "line/condriver.h"
#include "platform/console.h"

namespace scrnedit {

// Blocks until a key; nothing once input has ended (tests run out of keys).
using KeySource = std::function<std::optional<platform::KeyPair>()>;

struct Ui {
  Ui(platform::Console& screen, KeySource source)
      : console(screen), driver(screen), keys(std::move(source)) {}

  // The next key, drawn screen first. After the input ends, every call says so.
  std::optional<platform::KeyPair> waitkey() {
    if (ended) return std::nullopt;
    console.present(true);
    std::optional<platform::KeyPair> key = keys();
    if (!key) ended = true;
    return key;
  }

  platform::Console& console;
  line::ConsoleDriver driver;
  KeySource keys;
  bool ended = false;
};

// Saves the cells a box will cover and puts them back when it closes.
class CoveredArea {
 public:
  CoveredArea(Ui& ui, int top, int left, int bottom, int right)
      : ui_(ui),
        saved_(ui.driver.consave(line::boxof({left, top, right + 1, bottom + 1}))),
        row_(ui.console.cursorrow()),
        col_(ui.console.cursorcol()) {}
  ~CoveredArea() {
    ui_.driver.conrestore(std::move(saved_));
    ui_.console.setcursor(row_, col_);
  }
  CoveredArea(const CoveredArea&) = delete;
  CoveredArea& operator=(const CoveredArea&) = delete;

 private:
  Ui& ui_;
  line::SavedRect saved_;
  int row_, col_;
};

}  // namespace scrnedit
