// The keys of the text window: editing keys go straight to the editor, the
// rest become commands for the program around it.
#pragma once

#include "platform/console.h"
#include "scrnedit/editor.h"

namespace scrnedit {

enum class Command {
  None,
  Refused,  // an edit the editor could not make (the line-count limit)
  Help,
  Save,
  SaveAs,
  Load,
  New,
  Menu,
  Exit,
  ChangeDrive,
  TimeAndDate,
  PrintFile,
  PrintBlock,
  SetBegin,
  SetEnd,
  CopyBlock,
  DeleteBlock,
  MoveBlock,
  HideBlock,
};

bool isextended(platform::KeyPair key);
bool isalt(platform::KeyPair key, char letter);

// Carries out an editing key; returns what is left for the program to do.
Command applykey(Editor& editor, platform::KeyPair key);
// The block commands of the Alt keys and the Block menu.
Command applyblockcommand(Editor& editor, Command command);

}  // namespace scrnedit
