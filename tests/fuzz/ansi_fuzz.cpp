// Arbitrary caller output through the local console driver, with the window
// moved around between pieces, as the board does for the status area and chat.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "line/condriver.h"
#include "platform/console.h"

namespace {

// The cursor and every cell must stay on the screen, the cursor inside the window.
void checkinvariants(const line::ConsoleDriver& driver) {
  line::Window window = driver.congetwindow();
  auto [row, col] = driver.conwhere();
  if (window.top < 0 || window.left < 0 || window.bottom > 25 || window.right > 80 ||
      window.top >= window.bottom || window.left >= window.right)
    __builtin_trap();
  if (row < 1 || col < 1 || row > window.bottom - window.top || col > window.right - window.left)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto console = platform::Console::headless();
  line::ConsoleDriver driver(*console);
  std::size_t at = 0;
  // Each piece: a control byte, then up to 63 bytes of text. The control byte
  // chooses between plain writes, a new window, status writes and a saved rectangle.
  while (at < size) {
    std::uint8_t control = data[at++];
    std::size_t length = std::min<std::size_t>(control & 0x3F, size - at);
    std::string_view text(reinterpret_cast<const char*>(data + at), length);
    at += length;
    switch (control >> 6) {
      case 0:
        driver.conwrite(text);
        break;
      case 1:
        if (text.size() >= 4)
          driver.conwindow({static_cast<std::int8_t>(text[0]), static_cast<std::int8_t>(text[1]),
                            static_cast<std::int8_t>(text[2]), static_cast<std::int8_t>(text[3])});
        driver.conwrite(text.substr(std::min<std::size_t>(4, text.size())));
        break;
      case 2:
        driver.statuswritecoloured(
            {static_cast<int>(length % 4), static_cast<int>(length * 7 % 80)}, text);
        driver.togglestatusreverse();
        break;
      default: {
        line::SavedRect saved =
            driver.consave({static_cast<int>(length % 25), static_cast<int>(length % 80),
                            static_cast<int>(25 - length % 7), 80});
        driver.conwrite(text);
        driver.conrestore(std::move(saved));
        break;
      }
    }
    checkinvariants(driver);
  }
  return 0;
}
