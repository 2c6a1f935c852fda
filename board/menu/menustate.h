// The menu cycle's state for one call: where the caller is, where they came
// from, what the [do] interpreter is doing and what menu scripts have stored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "board/menu/letvariables.h"
#include "board/menu/menucommand.h"
#include "board/menu/menuhistory.h"
#include "board/menu/menutable.h"

namespace board::menu {

inline constexpr std::size_t kMenuNameWidth = 80;
inline constexpr std::size_t kGotoParameterWidth = 80;
inline constexpr std::size_t kCustomPromptWidth = 83;
inline constexpr std::size_t kParameterBuffer = 2000;
inline constexpr std::size_t kPromptBuffer = 200;
// Gotos run from [do] blocks load their target inside the load that ran them;
// past this depth a load is refused rather than let the stack run out.
inline constexpr int kMenuNestingLimit = 100;

// Where a goto stands while a [do] block runs.
enum class DoState {
  Idle = 0,
  Running = 1,       // a [do] command is running
  GotoAsked = 2,     // that command asked for a goto
  GotoUnderway = 3,  // the goto is being carried out
};

// How the caller's input arrived: one key, or a line typed after "/".
enum class KeyMode { SingleKey, CommandLine };

// Priorities of the activity text: the menu cycle's refresh, a menu change,
// and the location command.
inline constexpr int kActivityRefresh = 40;
inline constexpr int kActivityMenuChange = 50;
inline constexpr int kActivityLocation = 60;

struct NextMenu {
  std::string file;  // empty: none set
  std::string text;  // becomes goto parameter 1 of the target
  int countdown = 0;
};

// A goto-type command a [do] block ended with, still to run.
struct PendingCommand {
  CommandHandler handler = nullptr;
  std::string word;
  std::string first;
  std::string second;
};

// Values menu scripts read and set that no other part of the board keeps.
struct ScriptValues {
  std::string inputret;  // entry, InputRet
  std::string yesnoret;  // YesNoRet
  std::string callbackphone;
  std::string roomname;  // the current room's name, set as the caller changes rooms
  std::int16_t irq = 4;
  std::string baseaddr = "3F8";
};

struct MenuState {
  MenuTable table;
  std::string currentmenu;             // file name of the menu shown, as given to goto
  std::string prefix = "NoFirstMenu";  // capitalised base name; qualifies keys
  std::string previousmenu;
  std::string previousprefix;
  std::array<std::string, 3> gotoparameters;  // variables 1, 2, 3
  std::string customprompt;                   // empty: the standard prompt
  NextMenu nextmenu;
  MenuHistory history;

  DoState dostate = DoState::Idle;
  PendingCommand pending;
  bool passingthrough = false;  // a [do] block's goto is leaving its menu
  bool exitmenu = false;
  std::optional<std::string> savedlabel;  // label of a goto asked for inside a [do] command
  bool savedmenufile = false;             // that goto was to a menu file, not a label
  bool savedpushed = false;               // and put the menu it left on the history
  bool doblockopen = false;               // the [do] file is still being read
  int menudepth = 0;                      // menus being loaded inside one another
  bool nestingexceeded = false;           // a load was refused for depth
  std::string allparameters;              // what print shows
  int parametercount = 0;

  int subadcounter = 0;
  bool skipad = false;
  std::string activity;
  int activitypriority = 0;
  bool specialmenudone = false;  // returnfromspecial ran

  LetVariables letvariables;
  ScriptValues values;
};

}  // namespace board::menu
