/*
 * Types whole key sequences into the line input and compares the finished line, the text carried
 * to the next one and the echo. The keys are queued before typeline runs, and it returns at Enter
 * or when the 80th key forces a wrap. The carry string links two calls: one call fills it and the
 * next begins its line with it.
 */
#include "board/lineeditor/editortyping.h"

#include <gtest/gtest.h>

#include "editorfixture.h"

namespace board::mail {
namespace {

using testing::EditorTest;

struct TypingCase {
  const char* name;
  std::string keys;
  std::string line;   // the finished line
  std::string carry;  // what starts the next one
  std::string echo;   // what the caller saw
};

class EditorTyping : public EditorTest {};

TEST_F(EditorTyping, KeysBackspaceAndWrap) {
  ctx.term.seteditoractive(true);  // as while the editor runs: tabs pass
  // Every case types exactly the keys of one line.
  const std::string a60(60, 'a'), a59(59, 'a'), b18(18, 'b'), x79(79, 'x');
  // The wrap cases turn on where the last blank stands. 60 a's, a blank and 18 b's fill 79
  // columns, so c is the 80th key: the 18 b's are rubbed out with backspaces and blanks and start
  // the next line with c. With the blank in column 60 the line stays whole and c alone moves on.
  const TypingCase cases[] = {
      {"enter ends", "hello\r", "hello", "", "hello\r\n"},
      {"empty line", "\r", "", "", "\r\n"},
      {"backspace", "abc\bd\r", "abd", "", "abc\bd\r\n"},
      {"delete key acts as backspace", "ab\x7f\r", "a", "", "ab\b\r\n"},
      {"backspace on an empty line", "\b\bx\r", "x", "", "x\r\n"},
      {"tab is kept", "a\tb\r", "a\tb", "", "a\tb\r\n"},
      {"80 keys without a blank", std::string(80, 'x'), x79, "x", x79 + "x"},
      {"word after a blank in column 61 moves on", a60 + " " + b18 + "c", a60, b18 + "c",
       a60 + " " + b18 + std::string(18, '\b') + std::string(18, ' ') + "\r\n" + b18 + "c"},
      {"blank in column 60 is too far back", a59 + " " + std::string(19, 'b') + "c",
       a59 + " " + std::string(19, 'b'), "c", a59 + " " + std::string(19, 'b') + "c"},
      {"blank in column 79 is dropped", std::string(78, 'a') + " c", std::string(78, 'a'), "c",
       std::string(78, 'a') + " \r\nc"},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    type(c.keys);
    // Declared inside the loop, so no case begins with the carry of the one before.
    std::string carry;
    EXPECT_EQ(typeline(ctx.term, carry), c.line);
    EXPECT_EQ(carry, c.carry);
    EXPECT_EQ(sent(), c.echo);
    EXPECT_FALSE(ctx.term.inputactive());
  }
}

TEST_F(EditorTyping, EightyFiveKeysGiveAFullLineAndTheRestOnTheNext) {
  type(std::string(85, 'x') + "yz\r");
  std::string carry;
  EXPECT_EQ(typeline(ctx.term, carry), std::string(79, 'x'));
  // The first call keeps 79 x's and carries the 80th. That one, the five still waiting and "yz"
  // make this line.
  EXPECT_EQ(typeline(ctx.term, carry), "xxxxxxyz");
  EXPECT_EQ(carry, "");
}

}  // namespace
}  // namespace board::mail
