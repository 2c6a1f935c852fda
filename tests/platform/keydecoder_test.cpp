/*
 * Checks that terminal input codes become the right pairs of character and scan code. The decode
 * helper runs a whole sequence through a fresh decoder, signals idle and gathers the keys; the
 * case table and the meta-bit test compare that result with the expected pairs. One test drives
 * the decoder by hand to see when a held escape is released, and the last calls the scan code
 * helpers directly.
 */
#include "platform/keydecoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

std::vector<KeyPair> decode(std::vector<int> codes, HighBytes high = HighBytes::Utf8) {
  KeyDecoder decoder(high);
  std::vector<KeyPair> keys;
  for (int code : codes) decoder.feed(code);
  // An escape at the end of the input is held back in case it starts an Alt key. Without this call
  // the lone escape case would yield no key at all.
  decoder.idle();
  while (auto key = decoder.next()) keys.push_back(*key);
  return keys;
}

struct DecodeCase {
  const char* name;
  std::vector<int> codes;
  std::vector<KeyPair> keys;
};

const int kEsc = 27;

// A first member of 0 marks a key without a character, told apart by its scan code alone. Shifted
// function keys follow the twelve plain ones, so shift F1 is 12 + 1 = 13 and shift F12 is 24.
// UTF-8 characters come out as one byte with scan code 0: C3 A9 gives 0x82. Input that maps to
// nothing yields no pair and must not swallow the key after it.
const DecodeCase kCases[] = {
    {"letter", {'a'}, {{'a', 0x1E}}},
    {"shifted letter", {'Q'}, {{'Q', 0x10}}},
    {"digit", {'7'}, {{'7', 0x08}}},
    {"enter", {13}, {{13, 0x1C}}},
    {"tab", {9}, {{9, 0x0F}}},
    {"delete byte is backspace", {127}, {{8, 0x0E}}},
    {"ctrl letter", {3}, {{3, 0x2E}}},
    {"lone escape", {kEsc}, {{27, 0x01}}},
    {"alt letter by escape", {kEsc, 'x'}, {{0, 0x2D}}},
    {"alt capital by escape", {kEsc, 'S'}, {{0, 0x1F}}},
    {"alt digit by escape", {kEsc, '1'}, {{0, 0x78}}},
    {"alt zero", {kEsc, '0'}, {{0, 0x81}}},
    {"escape then punctuation", {kEsc, '.'}, {{27, 0x01}, {'.', 0x34}}},
    {"escape escape letter", {kEsc, kEsc, 'a'}, {{27, 0x01}, {0, 0x1E}}},
    {"escape then named key", {kEsc, termkey(TermKey::Up)}, {{27, 0x01}, {0, scan::Up}}},
    {"F1", {termfunctionkey(1)}, {{0, scan::F1}}},
    {"F10", {termfunctionkey(10)}, {{0, scan::F10}}},
    {"F11", {termfunctionkey(11)}, {{0, scan::F11}}},
    {"F12", {termfunctionkey(12)}, {{0, scan::F12}}},
    {"shift F1", {termfunctionkey(13)}, {{0, 0x54}}},
    {"shift F12 is scroll lock", {termfunctionkey(24)}, {{0, scan::ScrollLock}}},
    {"arrows",
     {termkey(TermKey::Left), termkey(TermKey::Right), termkey(TermKey::Down)},
     {{0, scan::Left}, {0, scan::Right}, {0, scan::Down}}},
    {"editing keys",
     {termkey(TermKey::Home), termkey(TermKey::End), termkey(TermKey::PgUp), termkey(TermKey::PgDn),
      termkey(TermKey::Ins), termkey(TermKey::Del)},
     {{0, scan::Home},
      {0, scan::End},
      {0, scan::PgUp},
      {0, scan::PgDn},
      {0, scan::Ins},
      {0, scan::Del}}},
    {"ctrl cursor keys",
     {termkey(TermKey::CtrlLeft), termkey(TermKey::CtrlRight), termkey(TermKey::CtrlPgUp),
      termkey(TermKey::CtrlPgDn), termkey(TermKey::CtrlUp), termkey(TermKey::CtrlDown)},
     {{0, scan::CtrlLeft},
      {0, scan::CtrlRight},
      {0, scan::CtrlPgUp},
      {0, scan::CtrlPgDn},
      {0, scan::CtrlUp},
      {0, scan::CtrlDown}}},
    {"backspace key", {termkey(TermKey::Backspace)}, {{8, 0x0E}}},
    {"utf-8 e acute", {0xC3, 0xA9}, {{0x82, 0}}},
    {"utf-8 box drawing", {0xE2, 0x95, 0x94}, {{0xC9, 0}}},
    {"utf-8 outside the character set", {0xE2, 0x82, 0xAC, 'a'}, {{'a', 0x1E}}},
    {"stray continuation byte", {0xA9, 'b'}, {{'b', 0x30}}},
    {"cut utf-8 then ascii", {0xC3, 'c'}, {{'c', 0x2E}}},
    {"unknown code", {0x7000}, {}},
};

TEST(KeyDecoder, DecodesTerminalInputIntoBiosPairs) {
  for (const DecodeCase& c : kCases) {
    // Names the failing row, since the loop goes on after a mismatch.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decode(c.codes), c.keys);
  }
}

TEST(KeyDecoder, MetaBitGivesAltKeys) {
  // In this mode the top bit means Alt: 0x80 | 'x' is 0xF8 and decodes like escape followed by x.
  EXPECT_EQ(decode({0x80 | 'x'}, HighBytes::Meta), (std::vector<KeyPair>{{0, 0x2D}}));
  EXPECT_EQ(decode({0x80 | '5'}, HighBytes::Meta), (std::vector<KeyPair>{{0, 0x7C}}));
  // Punctuation has no Alt pair here, so the plain key comes out with the top bit dropped.
  EXPECT_EQ(decode({0x80 | '-'}, HighBytes::Meta), (std::vector<KeyPair>{{'-', 0x0C}}));
  // The second code already carries its own Alt, so the escape before it stays a separate key.
  EXPECT_EQ(decode({kEsc, 0x80 | 'a'}, HighBytes::Meta),
            (std::vector<KeyPair>{{27, 0x01}, {0, 0x1E}}));
}

TEST(KeyDecoder, EscapeWaitsUntilIdleOrTheNextByte) {
  KeyDecoder decoder(HighBytes::Utf8);
  decoder.feed(kEsc);
  EXPECT_FALSE(decoder.next());
  decoder.feed('q');
  EXPECT_EQ(decoder.next(), (KeyPair{0, 0x10}));
  EXPECT_FALSE(decoder.next());
}

// The digits run from 0x78 for 1 to 0x80 for 9, with 0 after them at 0x81. Letters give the same
// code in either case, and a character of the wrong kind gives 0.
TEST(ScanCodes, AltLetterAndDigit) {
  EXPECT_EQ(scan::altletter('a'), 0x1E);
  EXPECT_EQ(scan::altletter('z'), 0x2C);
  EXPECT_EQ(scan::altletter('X'), 0x2D);
  EXPECT_EQ(scan::altletter('1'), 0);
  EXPECT_EQ(scan::altdigit('1'), 0x78);
  EXPECT_EQ(scan::altdigit('9'), 0x80);
  EXPECT_EQ(scan::altdigit('0'), 0x81);
  EXPECT_EQ(scan::altdigit('a'), 0);
}

}  // namespace
}  // namespace platform
