/*
 * Collects keys into one line, echoing each as it is accepted, until Enter, the end of the call or
 * a key that finds the line full. That last key goes through wrap, which puts it into carry,
 * together with the unfinished word before it if there is a late enough blank. The next typeline
 * call starts from that text, which is already on the screen.
 */
#include "board/lineeditor/editortyping.h"

#include "board/lineeditor/editortext.h"

namespace board::mail {
namespace {

constexpr int kBackspace = 8;
constexpr std::size_t kWrapSearchFrom = 60;  // a blank in columns 61 to 79 allows a wrap

void echo(line::Terminal& term, std::string_view text) {
  for (char c : text) term.putboth(c);
}

// A key arrived for a full line: the last word moves on when a blank allows it.
void wrap(line::Terminal& term, std::string& text, char key, std::string& carry) {
  const std::size_t blank = text.find_last_of(' ');
  // With the last blank at index 70 of a full line, the 8 characters after it are rubbed out and
  // move on, and the blank itself is dropped.
  if (blank != std::string::npos && blank >= kWrapSearchFrom) {
    const std::string tail = text.substr(blank + 1);
    echo(term, std::string(tail.size(), '\b'));
    echo(term, std::string(tail.size(), ' '));
    text.resize(blank);
    term.putboth('\n');
    echo(term, tail);
    carry = tail;
  }
  carry += key;
  term.putboth(key);
}

}  // namespace

std::string typeline(line::Terminal& term, std::string& carry) {
  std::string text;
  // The swap also empties carry, so whatever it holds on return comes from this line's wrap.
  text.swap(carry);
  term.setinputactive(true);
  for (;;) {
    const int key = term.getkey();
    if (term.callended()) break;
    if (key == '\r') {
      term.putboth('\n');
      break;
    }
    if (key == 0) continue;
    if (key == kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        term.putboth('\b');
      }
      continue;
    }
    const char typed = static_cast<char>(key);
    if (text.size() >= kEditorLineLength) {
      wrap(term, text, typed, carry);
      break;
    }
    text += typed;
    term.putboth(typed);
  }
  term.setinputactive(false);
  return text;
}

}  // namespace board::mail
