// The four drop files a door reads to learn about its caller and the line:
// CALLINFO.BBS, DORINFO<n>.DEF, CHAIN.TXT and DOOR.SYS. Fields the board does
// not keep are fixed values that belong to each format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/systemfiles/recordnumbers.h"

namespace board {

struct Context;

// What the drop files say, gathered from the call.
struct DropInfo {
  std::string name;  // as stored in the user record
  UserNumber usernumber;
  int level = 0;
  bool ansi = false;
  std::int64_t minutesleft = 0;
  std::int32_t calls = 0;
  int rows = 0;
  // The caller's window as the client reported it (telnet's NAWS, SSH); 0 when never said.
  int windowcolumns = 0;
  int windowrows = 0;
  int comport = 1;
  std::int64_t serialrate = 0;  // the port's rate (menu variable baud)
  std::int64_t modemspeed = 0;  // the connect speed (menu variable modembaud)
  bool local = false;           // a call at the console without a modem
  bool localvideooff = false;   // quiet mode
  bool shiftstates = false;     // a shift, lock or toggle key state is set
  int foregroundcolor = 7;
  int doornum = 1;
};

DropInfo dropinfo(Context& ctx);

// Each file's text with "\n" line ends (CR LF on disk).
std::string callinfotext(const DropInfo& info);
std::string dorinfotext(const DropInfo& info);
std::string chaintext(const DropInfo& info);
std::string doorsystext(const DropInfo& info);
// DOOR32.SYS for a door that takes the connection it inherits: descriptor is
// its number in the door (-1 or a local call: comm type 0), telnet its framing.
std::string door32text(const DropInfo& info, int descriptor, bool telnet);

// The four files' DOS paths under the door directory.
std::string callinfopath(std::string_view doordir);
std::string dorinfopath(std::string_view doordir, int doornum);
std::string chainpath(std::string_view doordir);
std::string doorsyspath(std::string_view doordir);
std::string door32path(std::string_view doordir);

// Writes all four into the door directory; a DORINFO or CHAIN.TXT that cannot
// be written is reported to the caller, the other two are skipped silently.
// Each also gets its lower-case name, for doors that look for door.sys.
void writedropfiles(Context& ctx);
// DOOR32.SYS, once the connection the door inherits is known.
void writedoor32(Context& ctx, int descriptor, bool telnet);
// Deletes all four (and DOOR32.SYS); a missing one is no error.
void deletedropfiles(Context& ctx);

}  // namespace board
