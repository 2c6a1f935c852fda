// What reaches a caller of another caller's text, and how the log shows
// control bytes.
#include "line/foreigntext.h"

#include <gtest/gtest.h>

namespace line {
namespace {

// The first flag is whether ANSI is on, the second whether the sysop lets escape sequences
// through. Colour survives only when both are true.
constexpr ForeignRules kOff{false, true};
constexpr ForeignRules kColour{true, true};
constexpr ForeignRules kNoEsc{true, false};

TEST(ForeignText, SequencesAndControlBytes) {
  struct Case {
    const char* what;
    std::string text;
    ForeignRules rules;
    std::string shown;
  };
  // Colour sequences are the only ones that can pass; others vanish whole, even when the text ends
  // before they do. Stray control bytes become "?", but a carriage return without a line feed is
  // dropped. A control byte inside a sequence ends it: ESC [ 3 goes, BEL shows as "?", and "1mx"
  // is left as plain text.
  const Case cases[] = {
      {"plain text and CP437", "Hello \x82t\xe9 \xff!", kColour, "Hello \x82t\xe9 \xff!"},
      {"line ends and tabs", "a\r\nb\n\tc", kOff, "a\r\nb\n\tc"},
      {"colour with ANSI on", "\x1b[1;31mred\x1b[0m", kColour, "\x1b[1;31mred\x1b[0m"},
      {"colour with ANSI off", "\x1b[1;31mred\x1b[0m", kOff, "red"},
      {"colour the sysop forbids", "\x1b[31mred", kNoEsc, "red"},
      {"clear screen", "a\x1b[2Jb", kColour, "ab"},
      {"cursor report", "\x1b[6nx", kColour, "x"},
      {"private mode", "\x1b[?1049hx", kColour, "x"},
      {"title ended by BEL", "\x1b]0;owned\x07x", kColour, "x"},
      {"title ended by ST", "\x1b]2;owned\x1b\\x", kColour, "x"},
      {"unended title stops at the line end", "\x1b]0;owned\nx", kColour, "\nx"},
      {"device control string", "\x1bPq#0\x1b\\x", kColour, "x"},
      {"two-byte escape",
       "\x1b"
       "cx\x1b(Bx",
       kColour, "xx"},
      {"cut sequence at the end", "x\x1b[1;3", kColour, "x"},
      {"lone ESC", "x\x1b", kColour, "x"},
      {"colour too long to be colour", "\x1b[" + std::string(40, '1') + "mx", kColour, "x"},
      {"control bytes", std::string("a\0b\x07\x08\x0c\x7f", 7), kColour, "a?b????"},
      {"bare carriage return", "spoof\rx", kColour, "spoofx"},
      {"sequence with a control byte inside",
       "\x1b[3\x07"
       "1mx",
       kColour, "?1mx"},
  };
  for (const Case& c : cases) EXPECT_EQ(foreigntext(c.text, c.rules), c.shown) << c.what;
  // A single line may hold no line ends, so carriage return, line feed and tab each become one
  // blank, which gives two blanks after "two".
  EXPECT_EQ(foreignline("two\r\nlines\tand", kColour), "two  lines and");
}

TEST(ForeignText, NamesAndTheLog) {
  EXPECT_TRUE(holdscontrol("Eve\x1b[2J"));
  // The length is given because a zero byte would otherwise end the literal after "a".
  EXPECT_TRUE(holdscontrol(std::string("a\0b", 3)));
  // Bytes from 0x80 up are CP437 letters here, not control bytes.
  EXPECT_FALSE(holdscontrol("Zo\x94 M\xfcller"));
  // Unlike foreigntext, this replaces just the control byte itself, so the "[2J" after the ESC
  // stays.
  EXPECT_EQ(cleanname("Eve\x1b[2J\x7f"), "Eve?[2J?");
  EXPECT_EQ(cleanname(std::string(3, '\x1a')), std::string(3, '\x1a'));  // the blank marker
  // Keep spares the line feed only; the carriage return is still written as \x0D.
  EXPECT_EQ(escapecontrol("a\x1b[2J\nb\r", LineEnds::Keep), "a\\x1B[2J\nb\\x0D");
  EXPECT_EQ(escapecontrol("x\ny", LineEnds::Escape), "x\\x0Ay");
}

}  // namespace
}  // namespace line
