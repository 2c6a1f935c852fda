// The keys of the full-screen editor: bytes from the caller's terminal (arrow
// and editing keys arrive as escape sequences, split anywhere by the line) and
// the local keyboard's extended keys, turned into one key each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace board::editor {

enum class EditKey {
  Char,  // a character to type (EditorKeyDecoder::Key::ch)
  Save,
  Abort,
  CutLine,
  Glue,
  OpenLine,
  Redraw,
  Enter,
  Backspace,
  Delete,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
};

// A local extended key reaches the editor as this base plus its scan code
// (the sysop key handler hands navigation keys on while the editor runs).
inline constexpr int kLocalScanBase = 0x100;
// The local keys the editor moves with (arrows, Home, End, PgUp, PgDn, Del).
bool islocaleditingkey(int scan);

class EditorKeyDecoder {
 public:
  struct Key {
    EditKey key = EditKey::Char;
    char ch = 0;
  };

  // One key from the terminal layer; nothing while a sequence is incomplete
  // or when the byte means nothing to the editor.
  std::optional<Key> feed(int code);
  // An escape sequence is under way: the caller waits a moment for the rest
  // and calls expire() when nothing came.
  bool pending() const { return state_ != State::Ground; }
  // A lone ESC: dropped, the editor carries on.
  void expire() { reset(); }

 private:
  enum class State { Ground, Escape, Sequence };
  std::optional<Key> ground(int code);
  std::optional<Key> finish(char final);
  void reset();

  State state_ = State::Ground;
  bool ss3_ = false;
  std::string params_;
};

}  // namespace board::editor
