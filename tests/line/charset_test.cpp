#include "line/charset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"

namespace line {
namespace {

std::string feedall(Utf8Keys& keys, std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    std::array<std::uint8_t, 2> got{};
    const int n = keys.feed(static_cast<std::uint8_t>(c), got);
    for (int i = 0; i < n; ++i) out += static_cast<char>(got[static_cast<std::size_t>(i)]);
  }
  return out;
}

TEST(CharsetTest, TerminalTypesThatTell) {
  struct Case {
    std::string_view type;
    std::optional<Charset> charset;
  };
  const Case cases[] = {
      {"ANSI", Charset::Cp437},
      {"ansi-bbs", Charset::Cp437},
      {"syncterm", Charset::Cp437},
      {"PCANSI", Charset::Cp437},
      {"XTERM", Charset::Utf8},
      {"xterm-256color", Charset::Utf8},
      {"tmux-256color", Charset::Utf8},
      {"screen", Charset::Utf8},
      {"rxvt-unicode-256color", Charset::Utf8},
      {"putty", Charset::Utf8},
      {"vt100", std::nullopt},
      {"VT102", std::nullopt},
      {"linux", std::nullopt},
      {"unknown", std::nullopt},
      {"", std::nullopt},
      {"ansix", std::nullopt},
      {"ans", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(charsetforterminal(c.type), c.charset) << c.type;
}

TEST(CharsetTest, Cp437TextGoesUnchangedOrAsUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string out;
  appendforcaller(out, all, Charset::Cp437);
  EXPECT_EQ(out, all);

  out.clear();
  appendforcaller(out, "\x1b[1;34m\xC9\xCD\xBB caf\x82 \xDB\xB0", Charset::Utf8);
  EXPECT_EQ(out, "\x1b[1;34m\u2554\u2550\u2557 caf\u00e9 \u2588\u2591");
  // The lower half, controls included, is ASCII and goes as it is.
  out.clear();
  appendforcaller(out, all.substr(0, 128), Charset::Utf8);
  EXPECT_EQ(out, all.substr(0, 128));
}

// Every upper-half character goes out as UTF-8 and comes back as itself.
TEST(CharsetTest, EveryCharacterRoundTrips) {
  for (int b = 0x80; b < 256; ++b) {
    std::string out;
    appendforcaller(out, std::string(1, static_cast<char>(b)), Charset::Utf8);
    Utf8Keys keys;
    EXPECT_EQ(feedall(keys, out), std::string(1, static_cast<char>(b))) << b;
    EXPECT_FALSE(keys.partial());
  }
}

TEST(CharsetTest, TypedUtf8BecomesCp437) {
  struct Case {
    std::string_view typed;
    std::string_view keys;
  };
  const Case cases[] = {
      {"abc\r", "abc\r"},
      {"\u00e9t\u00e9", "\x82t\x82"},
      {"\u2500\u2502", "\xC4\xB3"},
      {"\u20ac", "?"},        // the euro sign: not in the set
      {"\U0001F600!", "?!"},  // nor anything beyond the basic plane
      {"\xC3", ""},           // half a character: nothing yet
      {"\xC3"
       "a",
       "?a"},                 // cut short by a plain key, which still counts
      {"\x80", "?"},          // a continuation with nothing before it
      {"\xC0\xAF", "?"},      // an overlong slash
      {"\xED\xA0\x80", "?"},  // a surrogate
      {"\xFF"
       "x",
       "?x"},
      {"\xE2\x94"
       "\xE2\x94\x80",
       "?\xC4"},  // a new start cuts the old
  };
  for (const Case& c : cases) {
    Utf8Keys keys;
    EXPECT_EQ(feedall(keys, c.typed), c.keys) << c.typed;
  }
}

TEST(CharsetTest, ACharacterSplitAnywhereComesOutWhole) {
  const std::string box = "\xE2\x94\x8C";  // the top left corner, 0xDA
  for (std::size_t cut = 1; cut < box.size(); ++cut) {
    Utf8Keys keys;
    EXPECT_EQ(feedall(keys, box.substr(0, cut)), "");
    EXPECT_TRUE(keys.partial());
    EXPECT_EQ(feedall(keys, box.substr(cut)), "\xDA");
  }
}

}  // namespace
}  // namespace line
