// Turns what the terminal library reports (bytes and named keys) into BIOS key
// pairs. Kept apart from the terminal so tests can drive it with plain codes.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/console.h"

namespace platform {

// Named keys, numbered above every byte value; F1..F24 are consecutive.
enum class TermKey : int {
  F1 = 0x1000,
  F24 = F1 + 23,
  Up = 0x1100,
  Down,
  Left,
  Right,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  Backspace,
  Enter,
  BackTab,
  CtrlUp,
  CtrlDown,
  CtrlLeft,
  CtrlRight,
  CtrlHome,
  CtrlEnd,
  CtrlPgUp,
  CtrlPgDn,
};

constexpr int termkey(TermKey key) {
  return static_cast<int>(key);
}
// Function key n (1..24); terminals send F13..F24 for Shift with F1..F12.
constexpr int termfunctionkey(int n) {
  return termkey(TermKey::F1) + n - 1;
}

// What an input byte with the top bit set means: part of a UTF-8 character, or
// the meta bit of an Alt combination.
enum class HighBytes { Utf8, Meta };

// BIOS scan code of the key that types an ASCII character on a US keyboard, 0 if none.
std::uint8_t asciiscan(std::uint8_t ascii);

class KeyDecoder {
 public:
  explicit KeyDecoder(HighBytes high) : high_(high) {}

  // One code from the terminal: a byte 0..255 or a TermKey.
  void feed(int code);
  // The terminal has nothing more for now: an ESC still waiting is the Esc key.
  void idle();
  std::optional<KeyPair> next();

 private:
  void feedbyte(std::uint8_t byte);
  void feedutf8(std::uint8_t byte);
  void feednamed(int code);
  void deliver(KeyPair key) { out_.push_back(key); }

  HighBytes high_;
  bool escape_pending_ = false;
  char32_t utf8_code_ = 0;
  int utf8_left_ = 0;  // continuation bytes still expected
  std::deque<KeyPair> out_;
};

}  // namespace platform
