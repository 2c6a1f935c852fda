/*
 * Sends text to the local screen and the caller, and brings keys back from both sides. Game reads
 * go through getkey, which takes raw keys from waitkey and drops or maps some in filtered; waitkey
 * also serves the operator's keys, time warnings and idle bells. The shared state is ended_:
 * finish sets it, and the wait loops test it again after steps that may have done so, returning
 * none so that callers unwind. Without startclock no time limit applies.
 */
#include "kaverna/runtime/doorline.h"

#include <array>

namespace kaverna {
namespace {

constexpr int kEsc = 27;
constexpr int kBackspace = 8;
constexpr int kDelete = 127;
constexpr int kCtrlA = 1;
constexpr std::uint8_t kScanAltX = 0x2D;
constexpr std::uint8_t kScanF2 = 0x3C;
constexpr std::uint8_t kScanF5 = 0x3F;
constexpr std::size_t kRememberedLineMax = 256;

bool extended(const platform::KeyPair& key) {
  return key.ascii == 0 || key.ascii == 0xE0;
}

// What the door makes of a typed character: none for the ones it drops.
std::optional<int> filtered(int code) {
  // Dropping 10 means a caller whose terminal sends CR LF for Enter ends a line once, not twice.
  switch (code) {
    case 0:
    case 7:
    case 10:
    case 12:
    case 16:
    case kEsc:
      return std::nullopt;
    case kCtrlA:
      return 'A';
    case kDelete:
      return kBackspace;
    default:
      return code;
  }
}

}  // namespace

DoorLine::DoorLine(platform::Clock& clock, platform::Console& console, platform::Port* port)
    : clock_(clock), console_(console), screen_(console), port_(port) {}

void DoorLine::startclock(std::int64_t minutesallowed, std::int64_t startms) {
  startms_ = startms;
  minutesallowed_ = minutesallowed;
}

void DoorLine::print(std::string_view text) {
  if (outputoff_) return;
  std::string local, remote;
  for (char ch : text) {
    if (ch == '\t') {
      // At column 5 this gives 3 spaces and at column 0 it gives 8. Either way the text then
      // stands on a multiple of 8, so column_ can restart at 0.
      const int spaces = 8 - column_ % 8;
      local.append(spaces, ' ');
      remote.append(spaces, ' ');
      currentline_.append(spaces, ' ');
      column_ = 0;
      continue;
    }
    if (ch == '\n') {
      local += "\r\n";
      remote += "\r\n";
      currentline_.clear();
      column_ = 0;
      continue;
    }
    column_ = ch == '\r' ? 0 : column_ + 1;
    remote += ch;
    if (ch == '\a') {
      // The local screen rings rather than showing the bell's glyph.
      console_.bell();
      // Skipping the rest keeps the bell out of currentline_, so showing the line again after chat
      // does not ring it again.
      continue;
    }
    local += ch;
    if (currentline_.size() < kRememberedLineMax) currentline_ += ch;
  }
  screen_.conwrite(local);
  console_.present();
  if (port_ == nullptr || remote.empty()) return;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(remote.data());
  if (!port_->write(std::span<const std::uint8_t>(bytes, remote.size())))
    finish(DoorEnd::CarrierLost);
}

void DoorLine::finish(DoorEnd why, std::string_view text) {
  // Once a reason is set, later calls do nothing, so a second cause adds no second farewell.
  if (ended_ != DoorEnd::None) return;
  if (!text.empty()) print(text);
  // The other reasons leave print working, so the game can still write while it unwinds.
  if (why == DoorEnd::CarrierLost) outputoff_ = true;
  ended_ = why;
}

bool DoorLine::carrierlost() {
  if (port_ == nullptr || port_->carrier()) return false;
  finish(DoorEnd::CarrierLost);
  return true;
}

void DoorLine::blockuntil(std::int64_t deadline) {
  // A frame the rate limit held back is drawn now, or the sysop would watch a stale screen.
  console_.present(true);
  const std::array<int, 2> fds = {port_ != nullptr ? port_->waitfd() : -1, console_.keyfd()};
  // A negative deadline means no limit. The clamp to 0 matters because a deadline missed by 1 ms
  // would otherwise come out as -1, the value used here for an endless wait.
  const std::int64_t wait =
      deadline < 0 ? -1 : std::max<std::int64_t>(deadline - clock_.millis(), 0);
  clock_.waitreadable(fds, wait);
}

std::optional<DoorLine::Key> DoorLine::localkey() {
  while (console_.keywaiting()) {
    const std::optional<platform::KeyPair> key = console_.readkey();
    if (!key) break;
    if (!extended(*key)) return Key{key->ascii, true};
    operatorkey(key->scan);
    if (ended_ != DoorEnd::None) return std::nullopt;
  }
  return std::nullopt;
}

void DoorLine::operatorkey(std::uint8_t scan) {
  if (scan == kScanAltX || scan == kScanF5)
    finish(DoorEnd::Operator, "\n\n");
  else if (scan == kScanF2)
    chat();
}

// The operator and the caller type to each other until the operator presses
// another extended key; then the line the caller was on is shown again.
void DoorLine::chat() {
  // Copied first, because the newlines in kSysopOnlineText clear currentline_.
  const std::string remembered = currentline_;
  print(kSysopOnlineText);
  while (ended_ == DoorEnd::None) {
    const std::optional<Key> key = chatkey();
    if (!key) break;
    const std::optional<int> code = filtered(key->code);
    if (!code) continue;
    if (*code == '\r')
      print("\n");
    else if (*code == kBackspace)
      print("\b \b");
    else
      putboth(static_cast<char>(*code));
  }
  if (ended_ != DoorEnd::None) return;
  print("\n\n");
  print(remembered);
}

// A key for chat: none when the operator ends it (or the session ends).
std::optional<DoorLine::Key> DoorLine::chatkey() {
  // Extended keys do not reach operatorkey from here, so Alt-X or F5 during chat ends the chat and
  // not the session. Neither the time limit nor the idle bells run in this wait.
  for (;;) {
    while (console_.keywaiting()) {
      const std::optional<platform::KeyPair> key = console_.readkey();
      if (!key) break;
      if (extended(*key)) return std::nullopt;
      return Key{key->ascii, true};
    }
    if (carrierlost()) return std::nullopt;
    std::uint8_t byte = 0;
    if (port_ != nullptr && port_->read(std::span<std::uint8_t>(&byte, 1)) == 1)
      return Key{byte, false};
    if (port_ == nullptr && !console_.haskeyboard()) return std::nullopt;
    blockuntil(-1);
  }
}

// The time-limit check of the first poll of a wait: false when the time is up.
bool DoorLine::timecheck() {
  if (!startms_) return true;
  // Counts whole minutes. With 30 allowed, the five-minute text comes from minute 26, the
  // two-minute text from minute 29, and the session ends at minute 31.
  const std::int64_t elapsed = (clock_.millis() - *startms_) / 60000;
  if (elapsed > minutesallowed_) {
    finish(DoorEnd::TimeLimit, kTimeUpText);
    return false;
  }
  // Tested before the five-minute step: it raises warninglevel_ to 2, so a caller whose long wait
  // skipped both marks sees just this text.
  if (elapsed > minutesallowed_ - 2 && warninglevel_ < 2) {
    print(kTwoMinutesText);
    warninglevel_ = 2;
  }
  if (elapsed > minutesallowed_ - 5 && warninglevel_ < 1) {
    print(kFiveMinutesText);
    warninglevel_ = 1;
  }
  return true;
}

void DoorLine::idleexpired(std::int64_t& deadline, int& bells) {
  // Without a key, bells are due at 360, 380, 400 and 420 seconds; at 440 the count is already 4
  // and the session ends.
  if (bells >= kIdleBells) {
    finish(DoorEnd::Idle, kIdleText);
    return;
  }
  putboth('\a');
  ++bells;
  deadline += kIdleBellMs;
}

std::optional<DoorLine::Key> DoorLine::waitkey() {
  if (port_ == nullptr) {
    // NOTE: a local session reads the keyboard alone, with no time checks.
    for (;;) {
      if (ended_ != DoorEnd::None) return std::nullopt;
      if (std::optional<Key> key = localkey()) return key;
      if (ended_ != DoorEnd::None) return std::nullopt;
      if (!console_.haskeyboard()) {
        finish(DoorEnd::NoKeyboard);
        return std::nullopt;
      }
      blockuntil(-1);
    }
  }
  bool first = true;
  std::int64_t deadline = 0;
  int bells = 0;
  for (;;) {
    if (ended_ != DoorEnd::None) return std::nullopt;
    if (std::optional<Key> key = localkey()) return key;
    if (ended_ != DoorEnd::None || carrierlost()) return std::nullopt;
    if (first) {
      first = false;
      if (!timecheck()) return std::nullopt;
      // The deadline belongs to this call, so any key returned, even one that getkey then drops,
      // starts the idle count anew.
      deadline = clock_.millis() + kIdleFirstMs;
    }
    std::uint8_t byte = 0;
    if (port_->read(std::span<std::uint8_t>(&byte, 1)) == 1) return Key{byte, false};
    if (clock_.millis() >= deadline) {
      idleexpired(deadline, bells);
      continue;
    }
    blockuntil(deadline);
  }
}

std::optional<int> DoorLine::getkey() {
  for (;;) {
    const std::optional<Key> key = waitkey();
    if (!key) return std::nullopt;
    lastkeylocal_ = key->local;
    if (const std::optional<int> code = filtered(key->code)) return code;
  }
}

std::string DoorLine::inputline(std::size_t max) {
  std::string buffer(max, '\0');
  buffer.resize(inputline(std::span<char>(buffer)));
  return buffer;
}

std::size_t DoorLine::inputline(std::span<char> buffer) {
  std::size_t held = 0;
  for (;;) {
    const std::optional<int> key = getkey();
    // The session is ending, so what was typed so far is given up.
    if (!key) return 0;
    if (*key == '\r') break;
    if (*key == kBackspace) {
      if (held > 0) {
        --held;
        print("\b \b");
      }
      continue;
    }
    // Once the buffer is full, further characters are neither kept nor echoed, but backspace and
    // Enter still work.
    if (held < buffer.size()) {
      buffer[held++] = static_cast<char>(*key);
      putboth(static_cast<char>(*key));
      // A one-character buffer is complete at the first kept key, without waiting for Enter.
      if (buffer.size() == 1) break;
    }
  }
  print("\n");
  return held;
}

}  // namespace kaverna
