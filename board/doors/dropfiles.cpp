/*
 * Describes the current call to a door in several drop file formats, and removes those files
 * again. dropinfo takes one snapshot of the user record, the configuration, the terminal and the
 * port; the text functions turn it into lines without touching the context, and the writers store
 * the result under the door directory. DOOR32.SYS is written by a separate call because it needs
 * the descriptor the door inherits. Deleting rebuilds the paths from ctx.doors, so the door
 * directory and number must stay the same from writing to deletion.
 */
#include "board/doors/dropfiles.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "board/menu/builtinvariables.h"
#include "board/system/context.h"
#include "board/system/version.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"

namespace board {
namespace {

constexpr int kLevelEight = 8;
constexpr std::int64_t kDefaultRemoteSpeed = 38400;  // what a telnet line's modem reports
// Placeholders where the formats want a phone number or a city the board never asks for.
constexpr std::string_view kPlaceholderPhone = "000-000-0000";
constexpr std::string_view kPlaceholderCity = "Nowhere, USA";

// Only trailing blanks and tabs go; leading ones stay.
std::string trimmedname(const DropInfo& info) {
  std::string name = info.name;
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  return name;
}

std::string uppername(const DropInfo& info) {
  std::string name = trimmedname(info);
  // Only a to z are changed, so bytes outside ASCII in a name pass through whatever the locale is.
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

struct SplitName {
  std::string first, last;
};

// Cuts at the first space, so "John van Dam" gives "JOHN" and "VAN DAM". A single word becomes the
// first name with an empty last name, which still takes up its own line in DORINFO.
SplitName splitname(const DropInfo& info) {
  const std::string name = uppername(info);
  const std::size_t space = name.find(' ');
  if (space == std::string::npos) return {name, ""};
  return {name.substr(0, space), name.substr(space + 1)};
}

bool sysoplevel(const DropInfo& info) {
  return info.level >= kSysopLevel;
}

// A caller of sysop level is named as the sysop too; for other callers the files say "SYSOP" with
// an empty last name.
SplitName sysopname(const DropInfo& info) {
  return sysoplevel(info) ? splitname(info) : SplitName{"SYSOP", ""};
}

// Sysop level is reported as 255; a lower level goes out unchanged.
int securityvalue(const DropInfo& info) {
  return sysoplevel(info) ? 255 : info.level;
}

// Holds the time to two digits, so 150 minutes are reported as 99. There is no lower bound: a
// negative value passes through.
std::int64_t cappedminutes(const DropInfo& info) {
  return std::min<std::int64_t>(info.minutesleft, 99);
}

std::string number(std::int64_t value) {
  return std::to_string(value);
}

// The screen fields of the formats that have them: the caller's window where
// the client reported it, else the classic 80x24.
std::string windowcolumnstext(const DropInfo& info) {
  // Columns and rows fall back separately, so a client that reported only one of them keeps it.
  return number(info.windowcolumns > 0 ? info.windowcolumns : 80);
}
std::string windowrowstext(const DropInfo& info) {
  return number(info.windowrows > 0 ? info.windowrows : 24);
}

// Ends every item with a line end, the last one included. Doors find a field by its line number,
// so the order of the items is the format: adding or dropping one shifts all that follow, and a
// field without a value still needs its empty string.
std::string lines(std::initializer_list<std::string> each) {
  std::string text;
  for (const std::string& line : each) text += line + "\n";
  return text;
}

// The codes do not rise with the rate: 2400 is 0 while 300 is 1. Rates that are not listed, 0 and
// 38400 among them, give 5.
int callinforatecode(std::int64_t rate) {
  switch (rate) {
    case 300:
      return 1;
    case 1200:
      return 2;
    case 2400:
      return 0;
    case 9600:
      return 3;
    case 14400:
    case 19200:
      return 4;
    default:
      return 5;
  }
}

// Written as a text file: every "\n" becomes CR LF on disk.
bool writetextfile(const std::string& dospath, const std::string& text) {
  // Mode "wb" empties a file left from an earlier door, so no old lines remain behind a shorter
  // text.
  platform::OpenResult opened = platform::sharedopen(dospath, "wb", platform::ShareMode::DenyWrite);
  if (opened.stream == nullptr) return false;
  std::string bytes;
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), opened.stream) == bytes.size();
  // close stands first so that it runs even after a short write; a failed close also makes the
  // result false.
  return opened.stream.close() && wrote;
}

// The same file under its name in lower case (door.sys beside DOOR.SYS): doors
// written for case-sensitive systems look for that one.
std::string lowercasename(const std::string& dospath) {
  std::string path = dospath;
  // Both separators and the drive colon are looked for, so this works on DOS paths and host paths
  // alike. The directory part keeps its case: "C:\Doors\DOOR.SYS" becomes "C:\Doors\door.sys".
  const std::size_t cut = path.find_last_of("\\/:");
  for (std::size_t i = cut == std::string::npos ? 0 : cut + 1; i < path.size(); ++i)
    path[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(path[i])));
  return path;
}

// The result speaks for the main file only; when the lower-case name cannot be made, that is
// ignored. The second name is a hard link, so both names show the same contents, even after a door
// writes to one of them in place.
bool writedropfile(const std::string& dospath, const std::string& text) {
  if (!writetextfile(dospath, text)) return false;
  // Built by hand: looking the lower-case name up would find the file itself.
  const std::string host = platform::hostpath(dospath);
  const std::string lowerhost = lowercasename(host);
  // When the name on disk is already in lower case the two paths are one file, and the unlink
  // would delete what was just written.
  if (lowerhost != host) {
    ::unlink(lowerhost.c_str());  // one left by a door that ended badly
    ::link(host.c_str(), lowerhost.c_str());
  }
  return true;
}

}  // namespace

// Reads the state at the moment of the call. writedropfiles and writedoor32 each take their own
// snapshot, so the minutes left can differ between their files.
DropInfo dropinfo(Context& ctx) {
  DropInfo info;
  const UserRecord& record = ctx.user.record;
  info.name = record.name;
  info.usernumber = ctx.user.usernumber;
  info.level = record.level;
  info.ansi = (record.flags & kFlagAnsi) != 0;
  info.minutesleft = menu::callminutes(ctx).left;
  info.calls = record.calls;
  info.rows = ctx.term.screenrows(record.rows);  // the terminal's, when the record asks it
  info.comport = ctx.config.comport;
  info.serialrate = ctx.config.baudrate;
  info.modemspeed = ctx.logon.connectspeed;
  info.local = ctx.term.locallogon();
  // A local call or a missing port leaves the window at 0 by 0, which the formats that show it
  // turn into 80x24.
  if (ctx.port && !info.local) {
    const platform::WindowSize window = ctx.port->windowsize();
    info.windowcolumns = window.columns;
    info.windowrows = window.rows;
  }
  info.localvideooff = ctx.term.localvideooff();
  // Without a console there are no key states to ask for, and the field stays false.
  info.shiftstates = ctx.console && (ctx.console->scrolllock() || ctx.console->insertmode());
  info.foregroundcolor = ctx.config.foregroundcolor;
  info.doornum = ctx.doors.doornum;
  return info;
}

// The name goes out as stored, neither trimmed nor put in upper case as in the other formats. A
// local call is told by "LOCAL", "COM0" and a closing rate of "9600", but the rate code on the
// second line still comes from the configured rate.
std::string callinfotext(const DropInfo& info) {
  return lines({info.name,
                number(callinforatecode(info.serialrate)),
                " ",
                number(securityvalue(info)),
                number(cappedminutes(info)),
                info.ansi ? "COLOR" : "MONO",
                " ",
                number(info.usernumber.value()),
                "10",
                "0",
                "0",
                "ABCD",
                "0",
                "0",
                "0",
                "0",
                std::string(kPlaceholderPhone),
                "11/01/90 00:01",
                "EXPERT",
                "N",
                "11/01/90",
                number(info.calls),
                windowrowstext(info),
                "1",
                "1000",
                "0",
                "8",
                info.local ? "LOCAL" : "REMOTE",
                info.local ? "COM0" : "COM" + number(info.comport),
                "01/10/45",
                info.local ? "9600" : number(info.serialrate)});
}

// Numeric fields after the line settings carry a leading blank that belongs to the text. With 150
// minutes left the time line reads " 99", and a local call shows 9600 whatever rate the port is
// set to.
std::string dorinfotext(const DropInfo& info) {
  const SplitName sysop = sysopname(info);
  const SplitName caller = splitname(info);
  return lines({"BBS", sysop.first, sysop.last, "COM" + number(info.comport),
                number(info.local ? 9600 : info.serialrate) + " BAUD,N,8,1", " 0", caller.first,
                caller.last, std::string(kPlaceholderCity), info.ansi ? " 1" : " 0",
                sysoplevel(info) ? " 20" : " 0", " " + number(cappedminutes(info)), " -1"});
}

// Time is given in seconds, but capped as minutes first: 150 minutes become 99 * 60 = 5940. The
// port appears twice, and only the second field replaces port 0 with 1.
std::string chaintext(const DropInfo& info) {
  const std::string name = uppername(info);
  // An exact match, not a threshold: level 8 gives "100" and sets its own flag, while any other
  // level below sysop gives "0". Sysop level is tested first for the security value.
  const bool eight = info.level == kLevelEight;
  return lines({"1",
                name,
                name,
                "",
                "21",
                "M",
                "100",
                "11/01/90",
                windowcolumnstext(info),
                windowrowstext(info),
                sysoplevel(info) ? "255" : (eight ? "100" : "0"),
                sysoplevel(info) ? "1" : "0",
                eight ? "1" : "0",
                info.ansi ? "1" : "0",
                number(info.comport),
                number(cappedminutes(info) * 60),
                ".\\",
                ".\\",
                "SYSOP.LOG",
                number(info.serialrate),
                number(info.comport == 0 ? 1 : info.comport),
                "BBS",
                "SYSOP",
                "0",
                "0",
                "10000",
                "1000",
                "0",
                "0",
                "8N1"});
}

// Time is not capped here: 150 minutes left are written as 9000 seconds and as 150 minutes. A page
// length of 0 becomes 29999 rows. Several flags are the reverse of the field they come from, such
// as "N" for the local display when localvideooff is set. The caller's name keeps its case, while
// the sysop's is in upper case.
std::string doorsystext(const DropInfo& info) {
  const std::string name = trimmedname(info);
  const SplitName sysop = sysopname(info);
  const std::string phone(kPlaceholderPhone);
  return lines({"COM" + number(info.comport) + ":",
                number(info.modemspeed),
                "8",
                number(info.doornum),
                number(info.serialrate),
                info.localvideooff ? "N" : "Y",
                "Y",
                info.shiftstates ? "N" : "Y",
                "Y",
                name,
                "Nowhere, USA",
                phone,
                phone,
                "PASSWORD",
                number(securityvalue(info)),
                number(info.calls),
                "11/01/90",
                number(info.minutesleft * 60),
                number(info.minutesleft),
                info.ansi ? "GR" : "NG",
                number(info.rows == 0 ? 29999 : info.rows),
                "Y",
                "1,2,3,4,5,6,7",
                "1",
                "01/01/99",
                number(info.usernumber.value()),
                "Z",
                "1000",
                "10",
                "0",
                "999999",
                "11/01/90",
                ".",
                ".",
                sysop.first + " " + sysop.last,
                name,
                "01:05",
                "N",
                info.ansi ? "N" : "Y",
                "Y",
                number(info.foregroundcolor),
                "10",
                "07/07/90",
                "14:32",
                "07:30",
                "9999",
                "1",
                "9999999",
                "10",
                "comment",
                "1",
                "10000"});
}

std::string door32text(const DropInfo& info, int descriptor, bool telnet) {
  // A call counts as remote only with a descriptor to hand over; otherwise the type, the
  // descriptor and the speed are all 0. Descriptor 7 with telnet framing starts the file with "2"
  // and "7", without it with "1" and "7".
  const bool remote = !info.local && descriptor >= 0;
  // A remote call always says a speed, even before the modem reported one.
  std::int64_t speed = info.modemspeed > 0 ? info.modemspeed : info.serialrate;
  // The last of three choices: the connect speed, then the port's rate, and this default when
  // neither is above 0.
  if (remote && speed <= 0) speed = kDefaultRemoteSpeed;
  return lines({remote ? (telnet ? "2" : "1") : "0", number(remote ? descriptor : 0),
                number(remote ? speed : 0), std::string(kProgramName) + " " + kVersion,
                number(info.usernumber.value()), trimmedname(info), trimmedname(info),
                number(info.level), number(info.minutesleft), info.ansi ? "1" : "0",
                number(info.comport)});
}

// The path functions join by plain appending, so doordir must be empty or already end in a
// separator, as doordirfrom leaves it.
std::string callinfopath(std::string_view doordir) {
  return std::string(doordir) + "CALLINFO.BBS";
}
std::string dorinfopath(std::string_view doordir, int doornum) {
  return std::string(doordir) + "DORINFO" + number(doornum) + ".DEF";
}
std::string chainpath(std::string_view doordir) {
  return std::string(doordir) + "CHAIN.TXT";
}
std::string doorsyspath(std::string_view doordir) {
  return std::string(doordir) + "DOOR.SYS";
}
std::string door32path(std::string_view doordir) {
  return std::string(doordir) + "DOOR32.SYS";
}

void writedropfiles(Context& ctx) {
  // One snapshot serves all the files written here, so their level, minutes and door number agree.
  const DropInfo info = dropinfo(ctx);
  const std::string& dir = ctx.doors.doordir;
  writedropfile(callinfopath(dir), callinfotext(info));
  if (!writedropfile(dorinfopath(dir, info.doornum), dorinfotext(info)))
    ctx.term.printboth("\n\nCould not open DORINFO1.DEF for write!\n");
  if (!writedropfile(chainpath(dir), chaintext(info)))
    ctx.term.printboth("\n\nCould not open CHAIN.TXT for write!\n");
  writedropfile(doorsyspath(dir), doorsystext(info));
}

// To be called once the line has been lent, since the descriptor goes into the text. A failed
// write is not reported.
void writedoor32(Context& ctx, int descriptor, bool telnet) {
  writedropfile(door32path(ctx.doors.doordir), door32text(dropinfo(ctx), descriptor, telnet));
}

// Takes the directory and the door number from ctx.doors as they are now. If either changed after
// writing, other paths would be deleted and the old files would stay.
void deletedropfiles(Context& ctx) {
  const std::string& dir = ctx.doors.doordir;
  for (const std::string& path : {callinfopath(dir), dorinfopath(dir, ctx.doors.doornum),
                                  chainpath(dir), doorsyspath(dir), door32path(dir)}) {
    // The two names are separate directory entries, so removing one leaves the other; both have to
    // go.
    platform::removefile(lowercasename(path));
    platform::removefile(path);
  }
}

}  // namespace board
