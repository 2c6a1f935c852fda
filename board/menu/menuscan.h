// Reading a menu file's text with the scan rules its format was written for:
// each primitive stands for one scan directive (" ", "%c", "%N[^...]",
// "%*[^...]") and is bounded by the text and its width, so no input can make
// it overrun or stand still.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace board::menu {

// The text as DOS text mode reads it.
// NOTE: CR LF is a line end like LF, and a 0x1A byte ends the text; menu files
// written by DOS editors carry both.
std::string dostextmode(std::string_view raw);

class MenuFileReader {
 public:
  explicit MenuFileReader(std::string_view raw) : text_(dostextmode(raw)) {}

  bool atend() const { return position_ >= text_.size(); }
  std::size_t position() const { return position_; }

  // "%c": the next character, none at the end.
  std::optional<char> get();
  // A literal character of a format: consumed only when it is next.
  bool match(char expected);
  // " ": skips all white space, empty lines included.
  void skipspace();
  // "%N[^stops]": up to width characters that are not in stops (empty when
  // none matched; the caller's field stays empty then).
  std::string scanuntil(std::size_t width, std::string_view stops);
  // "%*[^stops]": skips every character that is not in stops.
  void skipuntil(std::string_view stops);
  // "%*[^\n]": skips to the end of the line, leaving the line end.
  void skipline() { skipuntil("\n"); }

 private:
  std::string text_;
  std::size_t position_ = 0;
};

inline constexpr std::size_t kHeaderWidth = 78;
inline constexpr std::size_t kKeyWidth = 80;
inline constexpr std::size_t kCommandWidth = 200;
inline constexpr std::size_t kLevelWidth = 10;
inline constexpr std::size_t kDescriptionWidth = 80;

// " %78[^]] ]" just after a "[": the name between the brackets without the
// white space around it, so that "[ MENU ]" names the menu block.
std::string scanheadername(MenuFileReader& in);

// Finds the first header of a file: free text may stand before it and lines
// starting with ";" are comments. Leaves the reader past the header line and
// the white space after it; none when the text ends first.
std::optional<std::string> findfirstheader(MenuFileReader& in);

// One [menu] line as scanned, before any field is checked. Only the key stops
// at a line end; the other fields run over lines up to "," or ";".
struct MenuLine {
  enum class Kind {
    End,            // no more text
    Comment,        // the key began with ";"
    NoLevel,        // the command field was not followed by ","
    NoDescription,  // the level field was not followed by ","
    TooManyFields,  // the description field was not followed by ";"
    Entry,          // all four fields read
  };
  Kind kind = Kind::End;
  std::string key;
  std::string command;  // command name with its parameters
  std::string level;
  std::string description;  // the key as written when the field is empty
};

MenuLine scanmenuline(MenuFileReader& in);

}  // namespace board::menu
