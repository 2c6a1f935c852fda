/*
 * Reads typed lines and makes a Command of them. read_command() lower-cases a line, splits off two
 * words, looks them up and combines their classes, asking again until a line gives a command;
 * special words are answered on the spot. The verb, object and motion are also stored in the game
 * state, where refuse_motion() looks at the verb and encode_save() picks up all three. yes_no()
 * puts its own question and reads the answer separately.
 */
#include <algorithm>
#include <cstdio>

#include "kaverna/game/engine.h"
#include "kaverna/game/vocabulary.h"
#include "platform/asciitext.h"

namespace kaverna {

namespace {

constexpr std::size_t kWordLength = 19;
constexpr int kHelpValue = 51;
constexpr int kVocabularyLinesPerPage = 20;

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// The first two blank-separated words, each cut to 19 characters.
std::pair<std::string, std::string> first_two_words(const std::string& line) {
  std::string words[2];
  std::size_t at = 0;
  for (std::string& word : words) {
    while (at < line.size() && is_blank(line[at])) ++at;
    std::size_t start = at;
    while (at < line.size() && !is_blank(line[at])) ++at;
    // Only the copy is cut: the scan has passed the whole word, so the tail of a long first word
    // does not turn up as the second.
    word = line.substr(start, std::min(at - start, kWordLength));
  }
  return {words[0], words[1]};
}

void store_word(std::array<char, 20>& field, const std::string& word) {
  // Zeroing first wipes a longer earlier word and leaves a NUL in slot 19 even after 19
  // characters; decode_save() refuses a field without one.
  field.fill(0);
  std::copy_n(word.begin(), std::min(word.size(), kWordLength), field.begin());
}

}  // namespace

Answer Engine::yes_no(int question, int yes_text, int no_text) {
  speak(question);
  print(">");
  std::string line = read_line();
  if (!line.empty() && (line[0] == 'n' || line[0] == 'N')) {
    speak(no_text);
    return Answer::No;
  }
  // Past this test everything counts as yes, an empty line included.
  if (platform::lowercopy(first_two_words(line).first) == "quit") return Answer::Quit;
  speak(yes_text);
  return Answer::Yes;
}

void Engine::reply_unknown_word() {
  static constexpr int kReplies[] = {60, 61, 13};
  // The choice draws on the game's own generator, so an unknown word moves the random sequence on.
  speak(kReplies[random_.next() % 3]);
}

void Engine::list_vocabulary() {
  std::string line;
  int in_line = 0, lines = 0;
  for (const VocabularyEntry& entry : kVocabulary) {
    if (!(entry.code < 1000 || (entry.code >= 2000 && entry.code < 3000))) continue;
    char cell[64];
    std::snprintf(cell, sizeof cell, "%-12s", std::string(entry.word).c_str());
    line += cell;
    if (++in_line < 6) continue;
    print(line + "\n");
    line.clear();
    in_line = 0;
    // Only full lines count: at six words a line, the pause comes after word 120, then 240 and so
    // on.
    if (++lines % kVocabularyLinesPerPage == 0) {
      print("\n\aEnter <RETURN>");
      print(" to continue\n\n");
      read_line();
    }
  }
  if (!line.empty()) print(line + "\n");
}

Command Engine::read_command() {
  for (;;) {
    Command command;
    s_.verb = s_.object = s_.motion = 0;
    print(">");
    auto [first, second] = first_two_words(platform::lowercopy(read_line()));
    if (first.empty()) continue;
    store_word(s_.word1, first);
    store_word(s_.word2, second);

    std::optional<WordMeaning> one = lookup_word(first);
    if (!one) {
      reply_unknown_word();
      continue;
    }
    // SAY is settled before the second word is looked up, so that word may be unknown or absent.
    if (one->word_class == WordClass::Verb && one->value == kSay) {
      command.verb = kSay;
      command.object = 1;
      command.verb_word = first;
      command.said = second;
      s_.verb = kSay;
      s_.object = 1;
      return command;
    }
    std::optional<WordMeaning> two;
    if (!second.empty()) {
      two = lookup_word(second);
      if (!two) {
        reply_unknown_word();
        continue;
      }
    }
    // Must come before the test for a single special word, which would otherwise answer the first
    // word and never reach the list.
    if (one->word_class == WordClass::Special && two && two->word_class == WordClass::Special &&
        one->value == kHelpValue && two->value == kHelpValue) {
      list_vocabulary();
      continue;
    }
    if (one->word_class == WordClass::Special) {
      speak(one->value);
      continue;
    }
    if (two && two->word_class == WordClass::Special) {
      speak(two->value);
      continue;
    }

    switch (one->word_class) {
      case WordClass::Motion:
        // A continue inside this switch belongs to the for loop, so it asks for a new line.
        if (two && two->word_class == WordClass::Motion) {
          print("bad grammar...\n");
          continue;
        }
        command.motion = one->value;
        break;
      case WordClass::Object:
        command.object = one->value;
        command.object_word = first;
        if (two && two->word_class == WordClass::Object) {
          print("bad grammar...\n");
          continue;
        }
        if (two && two->word_class == WordClass::Verb) {
          command.verb = two->value;
          command.verb_word = second;
        }
        break;
      case WordClass::Verb:
        command.verb = one->value;
        command.verb_word = first;
        if (two && two->word_class == WordClass::Verb) {
          print("bad grammar...\n");
          continue;
        }
        if (two && two->word_class == WordClass::Object) {
          command.object = two->value;
          command.object_word = second;
        }
        break;
      default:
        fatal(36);
    }
    // Reached with a motion as second word only after an object or a verb; two motions were turned
    // away above.
    if (two && two->word_class == WordClass::Motion) command.motion = two->value;
    s_.verb = command.verb;
    s_.object = command.object;
    s_.motion = command.motion;
    return command;
  }
}

}  // namespace kaverna
