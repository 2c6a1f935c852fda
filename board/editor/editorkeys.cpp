/*
 * Turns key codes, fed one at a time, into editor keys with a small state machine. Local scan
 * codes are answered at once, while terminal bytes go from Ground through Escape to Sequence,
 * where digits and semicolons gather in params_ until a final byte lets finish choose the key. An
 * empty result means either that more bytes are due or that the code was dropped; pending tells
 * the two apart.
 */
#include "board/editor/editorkeys.h"

#include "platform/console.h"

namespace board::editor {
namespace {

constexpr int kEscape = 27;
constexpr std::size_t kLongestParams = 8;

// Both islocaleditingkey and feed use this table, so the keys reported as editing keys are exactly
// those feed can translate.
std::optional<EditKey> localkey(int scan) {
  namespace sc = platform::scan;
  switch (scan) {
    case sc::Up:
      return EditKey::Up;
    case sc::Down:
      return EditKey::Down;
    case sc::Left:
      return EditKey::Left;
    case sc::Right:
      return EditKey::Right;
    case sc::Home:
      return EditKey::Home;
    case sc::End:
      return EditKey::End;
    case sc::PgUp:
      return EditKey::PageUp;
    case sc::PgDn:
      return EditKey::PageDown;
    case sc::Del:
      return EditKey::Delete;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool islocaleditingkey(int scan) {
  return localkey(scan).has_value();
}

void EditorKeyDecoder::reset() {
  state_ = State::Ground;
  ss3_ = false;
  params_.clear();
}

std::optional<EditorKeyDecoder::Key> EditorKeyDecoder::feed(int code) {
  if (code >= kLocalScanBase) {
    // A local key may land in the middle of a remote sequence; the half-read sequence is dropped
    // so its parameters cannot leak into the next one.
    reset();
    if (auto key = localkey(code - kLocalScanBase)) return Key{*key, 0};
    return std::nullopt;
  }
  switch (state_) {
    case State::Ground:
      return ground(code);
    case State::Escape:
      // Terminals send ESC [ and ESC O; older ones a further ESC or "[" or two.
      if (code == kEscape || code == '[') {
        state_ = State::Sequence;
        return std::nullopt;
      }
      if (code == 'O') {
        ss3_ = true;
        state_ = State::Sequence;
        return std::nullopt;
      }
      if (code >= 'A' && code <= 'D') return finish(static_cast<char>(code));
      // Only the ESC is lost here: after ESC x the state is Ground again and x is typed.
      reset();
      return ground(code);
    case State::Sequence:
      // This test must come before the final-byte test, because '[' (0x5B) lies within 0x40 to
      // 0x7E and would end the sequence.
      if (code == kEscape || code == '[') return std::nullopt;
      if ((code >= '0' && code <= '9') || code == ';') {
        if (params_.size() >= kLongestParams) {
          reset();
          return std::nullopt;
        }
        params_ += static_cast<char>(code);
        return std::nullopt;
      }
      if (code >= 0x40 && code <= 0x7E) return finish(static_cast<char>(code));
      reset();  // not a key sequence: nothing of it is typed
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<EditorKeyDecoder::Key> EditorKeyDecoder::finish(char final) {
  // Copied first, because reset empties params_.
  const std::string params = params_;
  reset();
  switch (final) {
    case 'A':
      return Key{EditKey::Up, 0};
    case 'B':
      return Key{EditKey::Down, 0};
    case 'C':
      return Key{EditKey::Right, 0};
    case 'D':
      return Key{EditKey::Left, 0};
    case 'H':
      return Key{EditKey::Home, 0};
    case 'F':
      return Key{EditKey::End, 0};
    case '~': {
      // For ESC [ 3;5~ params is "3;5" and first is "3", so Delete is found and the modifier
      // ignored. Without a semicolon find gives npos and substr takes the whole string.
      const std::string first = params.substr(0, params.find(';'));
      if (first == "1" || first == "7") return Key{EditKey::Home, 0};
      if (first == "4" || first == "8") return Key{EditKey::End, 0};
      if (first == "3") return Key{EditKey::Delete, 0};
      if (first == "5") return Key{EditKey::PageUp, 0};
      if (first == "6") return Key{EditKey::PageDown, 0};
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

std::optional<EditorKeyDecoder::Key> EditorKeyDecoder::ground(int code) {
  switch (code) {
    case kEscape:
      state_ = State::Escape;
      return std::nullopt;
    case 17:
    case 24:
      return Key{EditKey::Save, 0};
    case 2:
      return Key{EditKey::Abort, 0};
    case 11:
      return Key{EditKey::CutLine, 0};
    case 7:
      return Key{EditKey::Glue, 0};
    case 5:
      return Key{EditKey::OpenLine, 0};
    case 18:
      return Key{EditKey::Redraw, 0};
    case 13:
      return Key{EditKey::Enter, 0};
    case 8:
      return Key{EditKey::Backspace, 0};
    case 9:
      return Key{EditKey::Tab, 0};
    default:
      break;
  }
  // Other control bytes would move the caller's cursor behind the editor's back.
  if (code < 32 || code == 127 || code > 255) return std::nullopt;
  // Codes from 128 up pass too, so eight-bit characters can be typed.
  return Key{EditKey::Char, static_cast<char>(code)};
}

}  // namespace board::editor
