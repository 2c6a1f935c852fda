// Keys that reach the board together: every byte reaches the reader once, in
// order, whatever the segment boundaries; only a key that arrives while output
// runs is a command to that output (pause, abort).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "line/terminal.h"
#include "platform/console.h"
#include "tests/line/terminalfixture.h"
#include "tests/support/keysduringoutput.h"

namespace line {
namespace {

class TypeaheadTest : public TerminalFixture {
 protected:
  TypeaheadTest() {
    auto keys = std::make_unique<testsupport::KeysDuringOutput>(std::move(port), *peer);
    typist = keys.get();
    port = std::move(keys);
    term.setport(port.get());
    user = LineUser{.usernumber = 5, .screenrows = 24};
    userloaded = true;
    // The caller types the next chunk only when the board waits for it.
    whileidle = [this] {
      if (chunks.empty()) {
        term.endcall(CallEnd::CarrierLost);  // the caller hangs up
        return;
      }
      peer->send(chunks.front());
      chunks.pop_front();
    };
  }

  testsupport::KeysDuringOutput* typist = nullptr;
  std::deque<std::string> chunks;
};

// A prompt and what the board answers after it: what the caller typed decides
// what comes back, so a lost, doubled or swapped key shows in the result.
using Dialogue = std::function<std::string(Terminal&)>;

std::string answer(Terminal& term, std::string_view text) {
  term.putstring(text);
  return std::string(text);
}

TEST_F(TypeaheadTest, KeysOneAtATimeAndInOneWriteGiveTheSameResult) {
  struct Case {
    const char* name;
    std::string keys;
    Dialogue dialogue;
  };
  const Case cases[] = {
      {"name prompt", "abcdefghij\r", [](Terminal& t) { return "[" + t.inputline(30) + "]"; }},
      {"new account", "new\r", [](Terminal& t) { return "[" + t.inputline(30) + "]"; }},
      {"name then password", "Pat Price\rpass\x08sword\r",
       [](Terminal& t) {
         std::string name = t.inputline(30);
         answer(t, "Password: ");
         return name + "|" + t.inputline(20);
       }},
      {"menu command line", "/spq\r",
       [](Terminal& t) {
         const int key = t.getkey();
         answer(t, "/");
         return std::string(1, static_cast<char>(key)) + t.inputline(40);
       }},
      {"single-key menu", "xpqsa",
       [](Terminal& t) {
         // Each key's command prints a few lines; a p or q among the keys is the
         // next command, not a pause or an abort of this output.
         std::string got;
         for (int i = 0; i < 5; ++i) {
           const int key = t.getkey();
           got += static_cast<char>(key);
           answer(t, std::string("command ") + static_cast<char>(key) + "\nline two\nline three\n");
         }
         return got;
       }},
      {"yes/no", "xpYn",
       [](Terminal& t) {
         const Answer first = t.askyesno();
         answer(t, "Sure? ");
         auto digit = [](Answer a) { return a == Answer::Yes ? "1" : "0"; };
         return std::string(digit(first)) + digit(t.askyesno());
       }},
      {"talk lines", "hi there\rp is for pause\r/q\r",
       [](Terminal& t) {
         std::string got;
         for (int i = 0; i < 3; ++i) got += t.inputline(70) + "|";
         return got;
       }},
      {"control keys",
       std::string("a\x01\x7f"
                   "b\r\n"
                   "c\r\0"
                   "d\r",
                   11),
       [](Terminal& t) {
         std::string got;
         for (int i = 0; i < 3; ++i) got += t.inputline(10) + "|";
         return got;
       }},
  };
  for (const Case& c : cases) {
    auto run = [&](bool together) {
      chunks.clear();
      if (together) {
        chunks.push_back(c.keys);
      } else {
        for (char k : c.keys) chunks.emplace_back(1, k);
      }
      std::string result = c.dialogue(term);
      if (term.callended()) {
        result = "<waited for more keys>";
        term.newcall();
      }
      term.droppendingkey();
      return result + "\n" + sent();
    };
    const std::string slow = run(false);
    const std::string burst = run(true);
    EXPECT_EQ(slow, burst) << c.name;
    EXPECT_EQ(slow.find("<waited"), std::string::npos) << c.name;
    EXPECT_EQ(slow.find("[more]"), std::string::npos) << c.name;
  }
}

TEST_F(TypeaheadTest, ReadersSeeEveryKeyInOrder) {
  chunks.push_back("abcdefghij\r");
  EXPECT_EQ(term.inputline(30), "abcdefghij");
  EXPECT_EQ(sent(), "abcdefghij\r\n");
  // The last key of one prompt and the first of the next in one write.
  chunks.push_back("new\rCq");
  EXPECT_EQ(term.inputline(30), "new");
  term.putstring("The board welcomes new callers.\nPress C to continue: ");
  EXPECT_EQ(term.getkey(), 'C');
  term.putstring("\n\nQuitting...\n");
  EXPECT_EQ(term.getkey(), 'q');
}

TEST_F(TypeaheadTest, APauseKeyTypedWhileOutputRunsStillPauses) {
  term.droppendingkey();
  chunks.push_back("x");
  EXPECT_EQ(term.getkey(), 'x');
  typist->typewhen("line 3", "p");
  chunks.push_back(" ");  // any key goes on
  chunks.push_back("z");
  for (int i = 0; i < 10; ++i) term.putstring("line " + std::to_string(i) + "\n");
  EXPECT_EQ(chunks.size(), 1u) << "the output did not wait for a key";
  EXPECT_FALSE(term.keypending());
  EXPECT_EQ(term.getkey(), 'z');
}

TEST_F(TypeaheadTest, CallerKeysDuringOutputAreHeldNotLost) {
  struct Case {
    std::string during;
    std::string keys;  // what the next reads return
  };
  const Case cases[] = {
      {"\x01k", "\x02k"},  // a caller's Ctrl-A is Ctrl-B, never the abort marker
      {"\r\nab", "\rab"},  // the LF of a telnet Enter is dropped, the rest kept
      {"abc", "abc"},
  };
  for (const Case& c : cases) {
    chunks.push_back("x");
    EXPECT_EQ(term.getkey(), 'x');
    typist->typewhen("first", c.during);
    term.setinputactive(true);
    term.putstring("first line\n");
    term.putstring("second line\n");
    term.setinputactive(false);
    chunks.push_back("");
    std::string got;
    for (std::size_t i = 0; i < c.keys.size(); ++i) got += static_cast<char>(term.getkey());
    EXPECT_EQ(got, c.keys);
    sent();
  }
}

TEST_F(TypeaheadTest, RawLineReadersGetTheHeldKeyFirst) {
  chunks.push_back("x");
  EXPECT_EQ(term.getkey(), 'x');
  typist->typewhen("one", "ab");
  term.putstring("one\n");
  term.putstring("two\n");  // holds the a
  std::string got;
  std::uint8_t byte = 0;
  while (term.takelinebyte(byte)) got += static_cast<char>(byte);
  EXPECT_EQ(got, "ab");
}

TEST_F(TypeaheadTest, ALocalKeyDuringOutputWaitsBehindTheCallersKey) {
  chunks.push_back("x");
  EXPECT_EQ(term.getkey(), 'x');
  typist->typewhen("one", "r");
  term.putstring("one\n");
  term.putstring("two");  // takes the caller's key
  console->pushkey({'l', 0x26});
  term.putstring("\n");
  EXPECT_EQ(term.getkey(), 'r');
  EXPECT_EQ(term.getkey(), 'l');
  EXPECT_TRUE(term.lastkeylocal());
}

}  // namespace
}  // namespace line
