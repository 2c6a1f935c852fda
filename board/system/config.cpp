/*
 * Supplies the board's default settings and loads a settings file over them. The file is read
 * whole into memory, through the tracked files when the caller passes them and through plain stdio
 * otherwise, and the text then goes to parseconfig. Since parsing changes only the settings the
 * text names, apart from its final clean-up, setdefaults has to run before loadconfig.
 */
#include "board/system/config.h"

#include <cstdio>
#include <optional>

#include "platform/dospath.h"
#include "platform/uniquefile.h"

namespace board {
namespace {

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> readconfigfile(std::string_view filename, line::TrackedFiles* files) {
  // Just one of these two is filled. The file pointer below is borrowed from it, so both are
  // declared outside the branch and last until the reading is done.
  line::TrackedStream tracked;
  platform::UniqueFile untracked;
  if (files)
    tracked = files->trackedopen(filename, "rb");
  else
    untracked.reset(std::fopen(platform::hostpath(filename).c_str(), "rb"));
  std::FILE* file = files ? tracked.get() : untracked.get();
  if (!file) return std::nullopt;
  std::string text;
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  // An empty file gives an empty string, not nullopt, so loadconfig still parses it and returns 0.
  return text;
}

}  // namespace

void setdefaults(Config& config) {
  // Config's numbers have no initializers of their own. The braces zero them and empty the texts,
  // which is the default for each field not named below, such as autologon and midnightevent.
  config = Config{};
  // The list starts with a blank and the parser adds one after each name, so every name has a
  // blank on both sides.
  config.preload = " ";
  config.emulations = " ";
  config.baudrate = 2400;
  config.comport = 1;
  config.modeminitstring1 = "ATZ";
  config.modeminitstring2 = "AT &D2 &C1";
  // S2=1 makes the escape character 1, which the hang-up sequence relies on.
  config.modeminitstring3 = "AT E1 Q0 X1 V1 S2=1 S0=1";
  config.sysdir = "sys";
  config.textdir = "text";
  config.menudir = "mnu";
  config.msgdir = "msg";
  config.gfilesdir = "gfiles";
  config.bbsmaildir = "bbsmail";
  config.tempdir = "";
  config.logfile = "log.txt";
  config.logenabled = 1;
  config.firstmenu = "FIRST.MNU";
  config.maxusers = 199;
  config.msgspace = 910000;
  config.newusercredits = 200;
  config.newuserlevel = 1;
  config.newuserstring = "new";
  config.logsizemax = 300000;
  config.allowescchar = 1;
  config.userinfo = {"Computer type", "City, State", "Phone & first name", "Age"};
  config.callsperdaylevel.fill(10000);
  config.minutesperdaylevel.fill(10000);
  config.minutesperdaylevel2asread = 10000;
  config.chatcommand = "none";
  config.forcelogoffprint = "Have a nice day :)";
  config.sysoponline = "-- Sysop is online --";
  config.modemdontanswer = "AT S0=0";
  config.globalmenu = "GLOBAL.MNU";
  config.bbsname = "?";
  config.refundpostingtime = 1;
  config.timelimitsrefreshdaily = 1;
  config.paycreditsforposting = 1;
  config.sleepminutes = 9;
  config.modemdelaybetweeninit = 1150;
  config.modemdelayafterconnect = 5000;
  config.foregroundcolor = 7;
  config.multiline = 1;
  config.transmitbuffer = 128;
  config.refunduploadingtime = 1;
  // Start-up replaces this with the cluster size of the message drive.
  config.bytesperblock = 2048;
  // Cleared so that start-up can tell this placeholder from a value given in the file.
  config.bytesperblockset = false;
  config.roomsindirs = 1;
  config.securitylevel = 1;
  // Index 0 is COM1, so COM1 becomes /dev/ttyS0 and COM2 /dev/ttyS1.
  for (std::size_t i = 0; i < config.comdevice.size(); ++i)
    config.comdevice[i] = "/dev/ttyS" + std::to_string(i);
  config.silentcallerlimit = 60;
  config.maxcallsperaddress = 0;
  config.busyline = "All lines are busy. Please call again in a few minutes.";
  config.netpeer = {};
  config.netmessagemaxk = 64;
  config.netexchangemaxk = 16384;
}

int loadconfig(Config& config, std::string_view filename, const Reporter& report,
               line::TrackedFiles* files) {
  std::optional<std::string> text = readconfigfile(filename, files);
  // Leaves before config is touched, so the caller keeps its settings.
  if (!text) return 1;
  parseconfig(config, *text, report);
  return 0;
}

}  // namespace board
