// What the transfer commands need from other parts of the board: the caller's
// time and credits, the connect speed, the menu cycle, the status bar and the
// upload listing. Unset services behave as a board without that part.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace board {

struct TransferServices {
  // The modem's connect speed in bits per second (0 = unknown).
  std::function<std::int64_t()> modembaud;
  // The caller's minutes left today.
  std::function<std::int64_t()> minutesleft;
  // The credit check: refuses (with its own message) a negative cost or one
  // above the caller's balance. Unset: every cost passes.
  std::function<bool(std::int64_t cost)> creditcheck;
  // The caller's credit balance in the user record. Unset: no credits are kept.
  std::function<std::int32_t*()> credits;
  // Redraws the local status bar.
  std::function<void()> statusbar;
  // Returns to the previous menu.
  std::function<void()> gotoprev;
  // The value a menu reference expands to ("%hangupnext%").
  std::function<std::string(std::string_view reference)> expand;
  // Ends the call at once.
  std::function<void()> fastlogoff;
  // Lists an upload in the directory's listing and pays its credits.
  std::function<int(std::string_view path, std::int64_t size, std::string_view directory)>
      addlisting;
};

}  // namespace board
