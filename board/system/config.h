// The board's settings from BBS.INI: one record read throughout the board,
// its defaults, and the reader of the file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "line/trackedfiles.h"
#include "platform/serial.h"

namespace board {

// Longest text value of a setting; longer values are cut (or, for paths,
// reported and ignored).
inline constexpr std::size_t kConfigTextMax = 80;

// "int" settings keep 16-bit range, "long" settings 32-bit range.
struct Config {
  std::string preload;     // " a.mnu b.mnu ": each name followed by a blank
  std::string emulations;  // accumulated like preload, stored only
  std::int32_t baudrate;   // port speed; the command line wins
  std::int16_t comport;    // 1..99; the command line wins
  std::string modeminitstring1;
  std::string modeminitstring2;  // empty: not sent
  std::string modeminitstring3;
  std::string sysdir;
  std::string textdir;
  std::string menudir;
  std::string msgdir;
  std::string gfilesdir;
  std::string bbsmaildir;
  std::string tempdir;  // node directory shared by all nodes; empty: single node
  std::string logfile;
  std::int16_t logenabled;
  std::string firstmenu;
  std::int32_t maxusers;
  std::int32_t msgspace;  // bytes the message base may hold
  std::int32_t newusercredits;
  std::int16_t newuserlevel;
  std::string newuserstring;  // typed at the name prompt to create an account
  std::int32_t logsizemax;    // 0: no limit
  std::int16_t allowescchar;
  std::array<std::string, 9> userinfo;  // [0] is UserInfo1; empty: not asked
  std::array<std::int16_t, 10> callsperdaylevel;
  std::array<std::int16_t, 10> minutesperdaylevel;
  std::int16_t minutesperdaylevel2asread;  // before TimeLimitsRefreshDaily 0 raised it
  std::string chatcommand;
  std::string forcelogoffprint;
  std::string sysoponline;
  std::string sysopoffline;
  std::string remotesysoppassword;
  std::string midnightevent;  // empty: none
  std::string modemdontanswer;
  std::string globalmenu;
  std::string bbsname;
  std::int16_t refundpostingtime;
  std::int16_t timelimitsrefreshdaily;
  std::int16_t paycreditsforposting;
  std::int16_t sleepminutes;
  std::int16_t lockbaudrate;
  std::int16_t answeronring;
  std::int32_t modemdelaybetweeninit;   // milliseconds
  std::int32_t modemdelayafterconnect;  // milliseconds
  std::int16_t carboncopyfeedbackto;    // user number; 0: none
  std::int16_t foregroundcolor;
  std::int16_t backgroundcolor;
  std::int16_t multiline;
  std::int16_t statusbaroffwhenlocal;
  std::int16_t transmitbuffer;  // bytes, 16..1024
  std::int32_t uploadcreditsperk;
  std::int32_t downloadcreditspermin;
  std::int16_t newuserbonustime;
  std::int16_t autologon;  // user number; 0: ask
  std::int16_t refunduploadingtime;
  // The default depends on the message drive, so start-up puts it in place
  // itself; the flag tells whether BBS.INI gave a value.
  std::int16_t bytesperblock;
  bool bytesperblockset;
  std::int16_t roomsindirs;
  std::int16_t roomsinzipfiles;
  std::int16_t securitylevel;  // stored only
  // Line of each COM port: a device path, "telnet:HOST:PORT", "ssh:HOST:PORT" or "fd:N".
  std::array<std::string, platform::kLastComPort> comdevice;
  // Telnet lines: seconds an answered caller may send nothing at all before
  // being hung up on (0 = no limit), calls at once from one address (0 = any),
  // and what a caller hears when no node can take the call.
  std::int16_t silentcallerlimit;
  std::int16_t maxcallsperaddress;
  std::string busyline;
  // Boards this one exchanges public messages with, NetPeer1..NetPeer9: the
  // peer's account here, then (to call it) the address to dial, our account
  // there, its password, the rooms to send and the rooms to fetch.
  std::array<std::string, 9> netpeer;
  // Caps on what one exchange may store: K per message, K per exchange.
  std::int32_t netmessagemaxk;
  std::int32_t netexchangemaxk;
};

// Receives each message about the file, fully formatted, for the local screen.
using Reporter = std::function<void(std::string_view message)>;

void setdefaults(Config& config);

// Applies the settings of a BBS.INI text on top of what config holds.
void parseconfig(Config& config, std::string_view text, const Reporter& report);

// Returns 1 when the file cannot be opened (config unchanged, nothing
// reported), else 0.
// Through the tracked open when files is given.
int loadconfig(Config& config, std::string_view filename, const Reporter& report,
               line::TrackedFiles* files = nullptr);

}  // namespace board
