// Text one caller wrote and another sees (messages, letters, notes, talk,
// names, borders, polls, the auto-message): what may reach the reader's
// terminal of it. Control bytes and escape sequences could clear the reader's
// screen, retitle the window or make the terminal answer into the reader's
// own call, so at most colour sequences (SGR) pass, and only to a reader with
// ANSI on where the sysop allows escape characters.
#pragma once

#include <string>
#include <string_view>

namespace line {

struct ForeignRules {
  bool ansi = false;         // the reader's terminal takes ANSI
  bool allowcolour = false;  // BBS.INI AllowEscChar is non-zero
};

// Keeps printable bytes (CP437 included), line ends and tabs, and well-formed
// SGR sequences when the rules allow colour. Every other escape sequence
// goes whole (a cut one at the end too); other control bytes become '.'.
std::string foreigntext(std::string_view text, ForeignRules rules);

// For one line of a name or a listing: as foreigntext, with line ends made blanks.
std::string foreignline(std::string_view text, ForeignRules rules);

// For the activity log: every control byte (ESC, NUL, DEL, ...) written as
// \xHH, so a log viewed on a terminal does nothing but show it. With
// LineEnds::Keep the line ends stay.
enum class LineEnds { Keep, Escape };
std::string escapecontrol(std::string_view text, LineEnds lineends);

// True when the text holds a control byte (ESC, NUL, DEL and the rest below
// a blank): a name must not.
bool holdscontrol(std::string_view text);

// A name as an older record may hold it: every control byte but the file's
// blank marker 0x1A becomes '?'.
std::string cleanname(std::string_view name);

}  // namespace line
