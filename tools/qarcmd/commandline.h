// A DOS command line as the interpreter reads it: blank-separated words, text
// in double quotes kept as one literal word, and the redirections ">", ">>"
// and "<" with or without a blank before the file name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qarcmd {

struct Redirection {
  std::string path;  // as written (a DOS path, or NUL)
  bool append = false;
};

struct CommandLine {
  std::vector<std::string> words;  // the command first
  std::vector<bool> quoted;        // per word: written in quotes (a literal value)
  std::optional<Redirection> output;
  std::optional<std::string> input;
};

struct ParseError {
  std::string message;
};

// Parses line; a redirection without a file name, or a quote left open, is an error.
std::optional<CommandLine> parsecommandline(std::string_view line, ParseError& error);

// The text after the command word as the line holds it (for echo), without the
// redirections, quotes kept as typed.
std::string echotext(std::string_view line);

}  // namespace qarcmd
