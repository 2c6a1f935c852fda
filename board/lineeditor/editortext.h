// The text the editors hold between an edit and its save: the typed lines, the
// header type chosen for the edit, and whether a loaded text waits for the next
// edit. It lives in the context, so an edit measured to the null device can be
// saved later by the code that knows the message's number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace board::mail {

inline constexpr int kEditorLines = 300;                 // lines a text may reach while typing
inline constexpr std::size_t kEditorLineLength = 79;     // characters of one line
inline constexpr int kEditorInsertLimit = 298;           // an insert may not grow the text past it
inline constexpr int kEditorLoadLimit = 298;             // reading this line makes a file too long
inline constexpr std::size_t kEditorCommandLength = 11;  // longer lines are text

// What the save writes before the text. The menu command editfile passes a
// number, so every value of the underlying int is possible; the unnamed ones
// write no header.
enum class HeaderType : int {
  None = 0,
  Public = 1,
  Mail = 2,
  MailWithCheck = 3,
  LetterBomb = 4,
  Anonymous = 5,
  MenuUse = 6,
  Feedback = 7,
};

struct EditorText {
  std::vector<std::string> lines;  // line n is lines[n - 1]
  bool pending = false;            // a loaded text waits for the next edit
  HeaderType header = HeaderType::None;
  std::int32_t checkamount = 0;  // credits of a check sent with e-mail

  // The number of the line being typed.
  int counter() const { return static_cast<int>(lines.size()) + 1; }
  int lastline() const { return static_cast<int>(lines.size()); }
  // Frees the text; nothing is pending afterwards.
  void release();
};

// Seams to the parts of the board that are not the line editor.
// The caller's activity as other nodes see it.
struct Location {
  std::string text;
  int priority = 0;
};

struct EditorSeams {
  // The caller's activity shown to other nodes, and setting it with a priority.
  std::function<Location()> location;
  std::function<void(std::string_view text, int priority)> setlocation;
  // The full-screen editor for callers with its flag: edit (path, type). It
  // leaves its text here, so savemessage saves it as it saves the line editor's.
  std::function<std::int64_t(std::string_view path, HeaderType type)> fullscreenedit;
  std::function<int(std::string_view path)> fullscreenload;  // 1: too long
};

struct EditorState {
  EditorText text;
  EditorSeams seams;
};

}  // namespace board::mail
