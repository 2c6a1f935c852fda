// The door's own terminal: text to the caller and the local screen, keys from
// either side through the key wait (time warnings, the time limit, idle bells),
// the input filter, the operator's keys and chat. When the session must end
// (time, idleness, carrier, the operator) the reason is kept and every later
// read returns at once, so the game can unwind and the program end in one place.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "line/condriver.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/serial.h"

namespace kaverna {

enum class DoorEnd {
  None,
  TimeLimit,    // the caller's minutes are used up
  Idle,         // no key for 7 minutes 20 seconds
  CarrierLost,  // the caller hung up: nothing more is sent
  Operator,     // Alt-X or F5 at the local keyboard
  NoKeyboard,   // a local session without a keyboard to read
};

inline constexpr std::int64_t kIdleFirstMs = 360000;
inline constexpr std::int64_t kIdleBellMs = 20000;
inline constexpr int kIdleBells = 4;

inline constexpr std::string_view kTimeUpText =
    "\n\n-- you have exceeded your time limit for today --\n\n";
inline constexpr std::string_view kTwoMinutesText =
    "\a\nYou have less than 2 minutes left!  Save your game!\n";
inline constexpr std::string_view kFiveMinutesText = "\a\nYou have less than 5 minutes left.\n";
inline constexpr std::string_view kIdleText = "\n\n-- you have been idle too long --\n\n";
inline constexpr std::string_view kSysopOnlineText = "\n\n-- Sysop is online --\n\n";

class DoorLine {
 public:
  // port is null in a local session; console is the local screen and keyboard.
  DoorLine(platform::Clock& clock, platform::Console& console, platform::Port* port);

  // Elapsed minutes count from startms, when the drop file had been read.
  void startclock(std::int64_t minutesallowed, std::int64_t startms);

  void print(std::string_view text);
  void putboth(char ch) { print(std::string_view(&ch, 1)); }

  // The next key after the filter; none once the session is ending.
  std::optional<int> getkey();
  // A typed line (Enter ends it, backspace edits), echoed; empty once ending.
  std::string inputline(std::size_t max);
  // The same into buffer, at most its size; returns how many characters it holds.
  std::size_t inputline(std::span<char> buffer);

  DoorEnd ended() const { return ended_; }
  bool lastkeylocal() const { return lastkeylocal_; }
  int warninglevel() const { return warninglevel_; }

 private:
  struct Key {
    int code;
    bool local;
  };
  // One key from either side, unfiltered, with the remote wait's checks.
  std::optional<Key> waitkey();
  std::optional<Key> localkey();
  bool timecheck();
  void idleexpired(std::int64_t& deadline, int& bells);
  void operatorkey(std::uint8_t scan);
  void chat();
  std::optional<Key> chatkey();
  void finish(DoorEnd why, std::string_view text = {});
  void blockuntil(std::int64_t deadline);
  bool carrierlost();

  platform::Clock& clock_;
  platform::Console& console_;
  line::ConsoleDriver screen_;
  platform::Port* port_;
  std::optional<std::int64_t> startms_;
  std::int64_t minutesallowed_ = 0;
  int warninglevel_ = 0;
  int column_ = 0;           // modulo 8, for tabs
  std::string currentline_;  // what stands on the caller's last line, shown again after chat
  DoorEnd ended_ = DoorEnd::None;
  bool outputoff_ = false;
  bool lastkeylocal_ = false;
};

}  // namespace kaverna
