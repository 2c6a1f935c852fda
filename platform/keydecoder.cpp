/*
 * Turns terminal codes into key pairs that wait in a queue for next(). feed sends bytes and named
 * keys down separate paths, and both hand finished pairs to deliver, so keys come out in the order
 * they were typed. A waiting ESC and a partly read UTF-8 character are kept between calls. The
 * caller has to call idle() when input pauses, or a lone ESC is held until the next code.
 */
#include "platform/keydecoder.h"

#include <utility>

namespace platform {
namespace {

constexpr KeyPair kEscKey{27, 0x01};

struct NamedKey {
  TermKey key;
  KeyPair pair;
};

// A first value of 0 marks a key that types no character and is known by its scan code alone. A
// code that is not in the table gives no key.
constexpr NamedKey kNamedKeys[] = {
    {TermKey::Up, {0, scan::Up}},
    {TermKey::Down, {0, scan::Down}},
    {TermKey::Left, {0, scan::Left}},
    {TermKey::Right, {0, scan::Right}},
    {TermKey::Home, {0, scan::Home}},
    {TermKey::End, {0, scan::End}},
    {TermKey::PgUp, {0, scan::PgUp}},
    {TermKey::PgDn, {0, scan::PgDn}},
    {TermKey::Ins, {0, scan::Ins}},
    {TermKey::Del, {0, scan::Del}},
    {TermKey::Backspace, {8, 0x0E}},
    {TermKey::Enter, {13, 0x1C}},
    {TermKey::BackTab, {0, scan::ShiftTab}},
    {TermKey::CtrlUp, {0, scan::CtrlUp}},
    {TermKey::CtrlDown, {0, scan::CtrlDown}},
    {TermKey::CtrlLeft, {0, scan::CtrlLeft}},
    {TermKey::CtrlRight, {0, scan::CtrlRight}},
    {TermKey::CtrlHome, {0, scan::CtrlHome}},
    {TermKey::CtrlEnd, {0, scan::CtrlEnd}},
    {TermKey::CtrlPgUp, {0, scan::CtrlPgUp}},
    {TermKey::CtrlPgDn, {0, scan::CtrlPgDn}},
};

// F1..F12, then Shift with them as F13..F24. Shift+F12 is the Scroll Lock
// toggle, since no terminal sends Scroll Lock itself.
std::optional<KeyPair> functionkey(int n) {
  // The first ten keys count up from scan::F1, so n = 3 gives scan::F1 + 2; F11 and F12 are
  // outside that run.
  if (n >= 1 && n <= 10) return KeyPair{0, static_cast<std::uint8_t>(scan::F1 + n - 1)};
  if (n == 11) return KeyPair{0, scan::F11};
  if (n == 12) return KeyPair{0, scan::F12};
  if (n >= 13 && n <= 22) return KeyPair{0, static_cast<std::uint8_t>(scan::ShiftF1 + n - 13)};
  if (n == 23) return KeyPair{0, scan::ShiftF11};
  if (n == 24) return KeyPair{0, scan::ScrollLock};
  return std::nullopt;
}

KeyPair plainkey(std::uint8_t ascii) {
  if (ascii == 127) return KeyPair{8, 0x0E};  // most terminals send DEL for Backspace
  return KeyPair{ascii, asciiscan(ascii)};
}

// Alt with a letter or digit, as an ESC prefix or the meta bit brings it.
std::optional<KeyPair> altkey(std::uint8_t ascii) {
  char c = static_cast<char>(ascii);
  if (std::uint8_t s = scan::altletter(c)) return KeyPair{0, s};
  if (std::uint8_t s = scan::altdigit(c)) return KeyPair{0, s};
  return std::nullopt;
}

}  // namespace

void KeyDecoder::feed(int code) {
  if (code >= 0 && code <= 0xFF) {
    feedbyte(static_cast<std::uint8_t>(code));
    return;
  }
  // The held ESC came before this key, so it has to go out first.
  if (std::exchange(escape_pending_, false)) deliver(kEscKey);
  // A named key breaks off a half-read character; continuation bytes that still follow are dropped
  // as strays.
  utf8_left_ = 0;
  feednamed(code);
}

void KeyDecoder::idle() {
  if (std::exchange(escape_pending_, false)) deliver(kEscKey);
}

std::optional<KeyPair> KeyDecoder::next() {
  if (out_.empty()) return std::nullopt;
  KeyPair key = out_.front();
  out_.pop_front();
  return key;
}

void KeyDecoder::feedbyte(std::uint8_t byte) {
  if (byte >= 0x80 && high_ == HighBytes::Utf8) {
    feedutf8(byte);
    return;
  }
  utf8_left_ = 0;
  if (byte >= 0x80) {
    if (std::exchange(escape_pending_, false)) deliver(kEscKey);
    // Meta bit: Alt with the low seven bits.
    auto alt = altkey(byte & 0x7F);
    // 0xE1 loses its top bit and becomes 'a', so it gives Alt+A; a character without an Alt code
    // is delivered as a plain key.
    deliver(alt ? *alt : plainkey(byte & 0x7F));
    return;
  }
  // ESC then 'a' gives Alt+A. When altkey finds no match, Esc goes out and the byte carries on
  // below as if it had come alone.
  if (escape_pending_) {
    escape_pending_ = false;
    if (auto alt = altkey(byte)) {
      deliver(*alt);
      return;
    }
    deliver(kEscKey);
  }
  if (byte == 27) {
    escape_pending_ = true;
    return;
  }
  deliver(plainkey(byte));
}

void KeyDecoder::feedutf8(std::uint8_t byte) {
  if (std::exchange(escape_pending_, false)) deliver(kEscKey);
  if ((byte & 0xC0) == 0x80) {
    if (utf8_left_ == 0) return;  // a stray continuation byte
    // Each continuation byte adds six bits: C3 A9 starts with 3 and ends as 0xE9.
    utf8_code_ = (utf8_code_ << 6) | (byte & 0x3F);
    if (--utf8_left_ == 0) {
      // A character that code page 437 lacks gives no key at all.
      if (auto ch = unicodetocp437(utf8_code_)) deliver(KeyPair{*ch, 0});
    }
    return;
  }
  // The lead byte's top bits tell how many bytes follow. A new lead byte replaces an unfinished
  // character.
  if ((byte & 0xE0) == 0xC0) {
    utf8_code_ = byte & 0x1F;
    utf8_left_ = 1;
  } else if ((byte & 0xF0) == 0xE0) {
    utf8_code_ = byte & 0x0F;
    utf8_left_ = 2;
  } else if ((byte & 0xF8) == 0xF0) {
    utf8_code_ = byte & 0x07;
    utf8_left_ = 3;
  } else {
    utf8_left_ = 0;
  }
}

void KeyDecoder::feednamed(int code) {
  int f1 = termkey(TermKey::F1);
  if (code >= f1 && code <= termkey(TermKey::F24)) {
    // 0x100C is 12 above F1, so it becomes function key 13.
    if (auto key = functionkey(code - f1 + 1)) deliver(*key);
    return;
  }
  for (const NamedKey& named : kNamedKeys) {
    if (termkey(named.key) == code) {
      deliver(named.pair);
      return;
    }
  }
}

}  // namespace platform
