/*
 * Splits the menu's words into options and files for a protocol, and reduces the program word to a
 * bare name. protocolargs runs cut over both texts into one result, so in each list the words of
 * second come before those of third.
 */
#include "board/transfer/protocolargs.h"

#include "platform/asciitext.h"

namespace board {
namespace {

void cut(std::string_view text, ProtocolArgs& args) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (platform::isspaceortab(text[at])) {
      ++at;
      continue;
    }
    std::string word;
    bool quoted = false;
    while (at < text.size() && text[at] != ' ' && text[at] != '\t') {
      if (text[at] == '"') {
        quoted = true;
        const std::size_t close = text.find('"', at + 1);
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        word.append(text.substr(at + 1, end - at - 1));
        // Without a closing quote the rest of the text is taken. Characters touching the quotes
        // join the same word, and one quoted part makes all of it a file: -p"a b" becomes the file
        // "-pa b".
        at = close == std::string_view::npos ? text.size() : close + 1;
        continue;
      }
      word.push_back(text[at++]);
    }
    if (!quoted && word == "--") continue;  // the run puts its own before the files
    if (!quoted && word.starts_with('-'))
      args.options.push_back(std::move(word));
    else if (!word.empty())
      args.files.push_back(std::move(word));
  }
}

}  // namespace

ProtocolArgs protocolargs(std::string_view second, std::string_view third) {
  ProtocolArgs args;
  cut(second, args);
  cut(third, args);
  return args;
}

std::string protocolname(std::string_view word) {
  if (word.empty() || word.front() == '-' || word.front() == '.') return {};
  for (char c : word)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return {};
  // More than four characters means a name is left before the dot. One extension is removed:
  // "sz.exe.com" gives "sz.exe".
  if (word.size() > 4 && word[word.size() - 4] == '.') {
    const std::string_view extension = word.substr(word.size() - 3);
    if (platform::equalnocase(extension, "exe") || platform::equalnocase(extension, "com") ||
        platform::equalnocase(extension, "bat"))
      word.remove_suffix(4);
  }
  return std::string(word);
}

}  // namespace board
