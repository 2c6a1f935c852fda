/*
 * Sorts each key pair into an edit, made on the editor at once, or a Command handed back to the
 * caller. applykey() first separates extended keys, which are told apart by scan code, from those
 * with a character. Alt keys in the table go through applyblockcommand(), the remaining extended
 * keys through applyextended(). None means nothing is left to do.
 */
#include "scrnedit/keys.h"

namespace scrnedit {
namespace {

constexpr std::uint8_t kBackspace = 8, kTab = 9, kEnter = 13;

struct AltKey {
  char letter;
  Command command;
};

// Menu, Exit and PrintBlock are no edits; applyblockcommand() passes them back unchanged through
// its default case.
constexpr AltKey kAltKeys[] = {
    {'f', Command::Menu},      {'x', Command::Exit},      {'p', Command::PrintBlock},
    {'b', Command::SetBegin},  {'e', Command::SetEnd},    {'h', Command::HideBlock},
    {'c', Command::CopyBlock}, {'m', Command::MoveBlock}, {'d', Command::DeleteBlock},
};

// Handles cursor, paging and function keys by scan code; a code without a case is ignored and
// gives None.
Command applyextended(Editor& editor, std::uint8_t code) {
  namespace scan = platform::scan;
  switch (code) {
    case scan::Left:
      editor.left();
      break;
    case scan::Right:
      editor.right();
      break;
    case scan::Up:
      editor.up();
      break;
    case scan::Down:
      editor.down();
      break;
    case scan::Home:
      editor.home();
      break;
    case scan::End:
      editor.end();
      break;
    case scan::PgUp:
      editor.pageup();
      break;
    case scan::PgDn:
      editor.pagedown();
      break;
    case scan::CtrlPgUp:
      editor.firstline();
      break;
    case scan::CtrlPgDn:
      editor.lastline();
      break;
    case scan::Ins:
      editor.toggleinsert();
      break;
    case scan::Del:
      editor.deletechar();
      break;
    case scan::F1:
      return Command::Help;
    case scan::F2:
      return Command::Save;
    case scan::F3:
      return Command::Load;
    case scan::F4:
      return Command::Menu;
    default:
      break;
  }
  return Command::None;
}

}  // namespace

// 0xE0 can also be an ordinary character, so it marks an extended key only together with a nonzero
// scan code.
bool isextended(platform::KeyPair key) {
  return key.ascii == 0 || (key.ascii == 0xE0 && key.scan != 0);
}

bool isalt(platform::KeyPair key, char letter) {
  return isextended(key) && key.scan == platform::scan::altletter(letter);
}

Command applykey(Editor& editor, platform::KeyPair key) {
  if (isextended(key)) {
    // Alt+N and Alt+Y edit lines directly and have no Command of their own, so they are tested
    // before the table.
    if (isalt(key, 'n')) return editor.insertline() ? Command::None : Command::Refused;
    if (isalt(key, 'y')) {
      editor.deleteline();
      return Command::None;
    }
    for (const AltKey& alt : kAltKeys)
      if (isalt(key, alt.letter)) return applyblockcommand(editor, alt.command);
    return applyextended(editor, key.scan);
  }
  switch (key.ascii) {
    case kEnter:
      // Enter and Alt+N add a line, so they can hit the line-count limit and yield Refused.
      return editor.enter() ? Command::None : Command::Refused;
    case kBackspace:
      editor.backspace();
      return Command::None;
    case kTab:
      editor.tab();
      return Command::None;
    default:
      break;
  }
  // Control characters (Ctrl with a letter, Esc) are not text.
  if (key.ascii >= 0x20 && key.ascii != 0x7F) editor.type(key.ascii);
  return Command::None;
}

// Only copying can be refused here, as it is the one block command that makes the text longer.
Command applyblockcommand(Editor& editor, Command command) {
  switch (command) {
    case Command::SetBegin:
      editor.markbegin();
      break;
    case Command::SetEnd:
      editor.markend();
      break;
    case Command::HideBlock:
      editor.hideblock();
      break;
    case Command::CopyBlock:
      return editor.copyblock() ? Command::None : Command::Refused;
    case Command::MoveBlock:
      editor.moveblock();
      break;
    case Command::DeleteBlock:
      editor.deleteblock();
      break;
    default:
      return command;
  }
  return Command::None;
}

}  // namespace scrnedit
