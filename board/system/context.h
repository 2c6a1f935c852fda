// Everything one run of qarbbs holds: the settings, the call state, the local
// screen and the line. Built once in runprogram and handed by reference to the
// code that needs it; tests build their own with a headless screen and a fake port.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/callwait/callstate.h"
#include "board/doors/doorstate.h"
#include "board/lineeditor/editortext.h"
#include "board/logon/logonstate.h"
#include "board/mail/mailstate.h"
#include "board/menu/menustate.h"
#include "board/messages/readingstate.h"
#include "board/messages/smallboardsstate.h"
#include "board/sysop/sysopstate.h"
#include "board/system/cmdline.h"
#include "board/system/config.h"
#include "board/system/runstate.h"
#include "board/systemfiles/actlog.h"
#include "board/systemfiles/recordnumbers.h"
#include "board/systemfiles/systemfiles.h"
#include "board/text/textres.h"
#include "board/transfer/fileareastate.h"
#include "board/transfer/transferservices.h"
#include "board/transfer/transferstate.h"
#include "board/users/userrecord.h"
#include "line/boardrandom.h"
#include "line/condriver.h"
#include "line/guardedheap.h"
#include "line/terminal.h"
#include "line/trackedfiles.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/serial.h"

namespace board {

// The caller's record as far as the board knows it so far.
struct CallerRecord {
  bool loaded = false;
  UserNumber usernumber;  // kNoUser before the logon
  std::string name;
  UserRecord record;    // the caller's record as stored in USERLOG.DAT
  line::LineUser line;  // the fields the terminal layer reads

  // Brings the terminal's view and the name in step with the record.
  void syncline() {
    name = record.name;
    line.usernumber = usernumber.value();
    line.screenrows = record.rows;
    line.ansi = (record.flags & kFlagAnsi) != 0;
    line.accesslevel = record.level;
    line.minutesusedtoday = record.minutesused;
  }
};

struct Context {
  explicit Context(platform::Clock& clock, std::unique_ptr<platform::Console> console);

  platform::Clock& clock;
  line::BoardRandom random{clock};
  std::unique_ptr<platform::Console> console;
  line::ConsoleDriver screen;
  line::TrackedFiles files;
  line::LineSettings linesettings;
  line::Terminal term;
  Options options;
  Config config;
  LogSettings logsettings;
  ActivityLog log;
  TextResources texts;
  CallerRecord user;
  RunState run;
  LogonState logon;  // how the caller came in and how the logon went
  menu::MenuState menu;
  TransferServices transfer;
  TransferState xfer;       // the caller's transfer area and the last transfer
  FileAreaState fileareas;  // the upload under way: its name, description and replace
  std::unique_ptr<platform::Port> port;
  // Opens COM1..COM4 as BBS.INI maps them; null when the port cannot be opened.
  std::function<std::unique_ptr<platform::Port>(int comport)> portopener;
  CallState call;
  line::GuardedHeap heap;
  mail::EditorState editor;  // the editors' text between an edit and its save
  mail::MailState mail;      // the caller's mailbox count and the mail settings of the run
  std::span<std::uint8_t> messagebaseblock;  // 46554 bytes, zero-filled
  std::span<std::uint8_t> sysinforecord;     // 106 bytes, zero-filled
  SystemFiles system;                        // SysInfo, BoardData and their files
  ReadingState reading;                      // the caller's place in the message base
  SmallBoardsState smallboards;              // borders and polls during the call
  DoorState doors;
  SysopState sysop;  // the remote sysop password and the DOS command confirmation

  // Runs a menu as a nested menu until it returns (the menu cycle sets it).
  std::function<void(std::string_view menu)> runnestedmenu;

  // Copies the settings the terminal layer and the log read out of the configuration.
  void applyconfig();
  // Frees what it can, says so and ends the program with exit code 90.
  [[noreturn]] void outofmemory();

 private:
  void shownotice(std::string_view notice);
  void notebadformat(std::string_view format);
  int noticewidth_ = 0;
  std::set<std::string> notedformats_;  // bad formats already noted on the local screen
};

}  // namespace board
