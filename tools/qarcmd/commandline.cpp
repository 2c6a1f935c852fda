/*
 * Reads a command line in two independent ways. parsecommandline scans once from left to right,
 * with skipblanks and readword moving a shared position, and sorts what it meets into words and
 * redirections. echotext goes over the same line again, because echo must print the spacing and
 * quotes that the parsed words no longer have.
 */
#include "tools/qarcmd/commandline.h"

#include "platform/asciitext.h"

namespace qarcmd {
namespace {

// Reads a word starting at pos (quotes make their text literal); stops at a
// blank or, outside quotes, at a redirection character.
bool readword(std::string_view line, std::size_t& pos, std::string& word, ParseError& error) {
  while (pos < line.size() && !platform::isspaceortab(line[pos])) {
    const char c = line[pos];
    if (c == '"') {
      const std::size_t close = line.find('"', pos + 1);
      if (close == std::string_view::npos) {
        error.message = "Unmatched quote";
        return false;
      }
      // Quoted text joins whatever touches it: a"b c"d becomes the single word "ab cd".
      word.append(line.substr(pos + 1, close - pos - 1));
      pos = close + 1;
      continue;
    }
    // pos stays on the redirection character, so in "dir>list" the caller meets ">" next.
    if (c == '<' || c == '>') break;
    word += c;
    ++pos;
  }
  return true;
}

void skipblanks(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && platform::isspaceortab(line[pos])) ++pos;
}

}  // namespace

std::optional<CommandLine> parsecommandline(std::string_view line, ParseError& error) {
  CommandLine parsed;
  std::size_t pos = 0;
  for (;;) {
    skipblanks(line, pos);
    if (pos >= line.size()) break;
    if (line[pos] == '>' || line[pos] == '<') {
      const bool output = line[pos] == '>';
      bool append = false;
      ++pos;
      // Doubling has a meaning for output alone; a second "<" leaves the target empty and ends in
      // the syntax error below.
      if (output && pos < line.size() && line[pos] == '>') {
        append = true;
        ++pos;
      }
      skipblanks(line, pos);
      std::string target;
      if (!readword(line, pos, target, error)) return std::nullopt;
      if (target.empty()) {
        error.message = "The syntax of the command is incorrect";
        return std::nullopt;
      }
      // A later redirection in the same direction replaces the earlier one.
      if (output)
        parsed.output = Redirection{target, append};
      else
        parsed.input = target;
      continue;
    }
    std::string word;
    // Noted before readword strips the quotes. The first character decides, so a"b" does not count
    // as quoted.
    const bool quoted = line[pos] == '"';
    if (!readword(line, pos, word, error)) return std::nullopt;
    if (!word.empty() || quoted) {
      // words and quoted grow together; programargs relies on equal indexes.
      parsed.words.push_back(std::move(word));
      parsed.quoted.push_back(quoted);
    }
  }
  return parsed;
}

std::string echotext(std::string_view line) {
  std::size_t pos = 0;
  skipblanks(line, pos);
  // The command word ends at a dot too, and just one separator is skipped after it: "echo  hi"
  // keeps its second blank, "echo.hi" gives "hi".
  while (pos < line.size() && !platform::isspaceortab(line[pos]) && line[pos] != '.' &&
         line[pos] != '<' && line[pos] != '>')
    ++pos;
  if (pos < line.size() && (platform::isspaceortab(line[pos]) || line[pos] == '.'))
    ++pos;  // "echo." is an empty line
  std::string text;
  bool inquote = false;
  while (pos < line.size()) {
    const char c = line[pos];
    if (c == '"') inquote = !inquote;
    // Inside quotes these characters are text. Words after a redirection are kept: "echo a >x b"
    // yields "a", two blanks and "b".
    if (!inquote && (c == '>' || c == '<')) {
      // Skip the redirection and its file name.
      while (pos < line.size() && (line[pos] == '>' || line[pos] == '<')) ++pos;
      skipblanks(line, pos);
      while (pos < line.size() && !platform::isspaceortab(line[pos])) ++pos;
      continue;
    }
    text += c;
    ++pos;
  }
  while (!text.empty() && platform::isspaceortab(text.back())) text.pop_back();
  return text;
}

}  // namespace qarcmd
