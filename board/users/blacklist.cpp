#include "board/users/blacklist.h"

#include <cstdio>
#include <string>

#include "line/textutil.h"
#include "platform/asciitext.h"

namespace board {
namespace {

constexpr std::size_t kLineMax = 159;  // characters of a line that count

std::string_view trim(std::string_view text) {
  while (!text.empty() && platform::iswhitespace(text.front())) text.remove_prefix(1);
  while (!text.empty() && platform::iswhitespace(text.back())) text.remove_suffix(1);
  return text;
}

// One line, cut to its counted length; the rest of a longer line is dropped
// rather than read as a pattern of its own.
bool readline(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::fgetc(file);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(file))
    if (line.size() < kLineMax) line += static_cast<char>(c);
  return true;
}

struct Rule {
  std::string_view pattern;
  bool admits = false;  // a "not" line
};

Rule parserule(std::string_view text) {
  Rule rule{text, false};
  if (text.size() > 3 && (text[0] == 'n' || text[0] == 'N') && (text[1] == 'o' || text[1] == 'O') &&
      (text[2] == 't' || text[2] == 'T') && platform::iswhitespace(text[3])) {
    rule.pattern = trim(text.substr(3));
    rule.admits = true;
  }
  return rule;
}

}  // namespace

bool blacklisted(line::TrackedFiles& files, std::string_view listpath, std::string_view name) {
  line::TrackedStream file = files.trackedopen(listpath, "rb");
  if (file == nullptr) return false;
  bool refused = false;
  std::string line;
  while (readline(file, line)) {
    std::string_view text = line;
    if (const std::size_t comment = text.find(';'); comment != std::string_view::npos)
      text = text.substr(0, comment);
    text = trim(text);
    if (text.empty()) continue;
    const Rule rule = parserule(text);
    if (line::wildmatch(name, rule.pattern, line::MatchCase::Ignore)) {
      refused = !rule.admits;
      break;
    }
  }
  return refused;
}

}  // namespace board
