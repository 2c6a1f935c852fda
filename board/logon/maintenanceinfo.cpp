// The maintenance info screen: counters and settings a sysop checks from afar,
// one labelled value a line. It shows no secret.
#include <string>

#include "board/logon/logon.h"
#include "board/system/context.h"
#include "line/format.h"
#include "platform/dosfile.h"
#include "platform/hostinfo.h"

namespace board {
namespace {

// Tries the value as text first, then as an integer; a value that is neither prints as an empty
// field. The text goes to printdata by itself and never becomes part of a printboth format, so a
// percent sign in a modem init string is not taken for a conversion.
void value(Context& ctx, std::string_view label, const line::FormatArg& v) {
  const std::string text = v.text()      ? std::string(*v.text())
                           : v.integer() ? std::to_string(*v.integer())
                                         : std::string();
  // Labels are right-aligned in 13 columns so that the colons line up. The longest ones, such as
  // "BytesPerBlock", fill the width exactly; a longer label would push its colon out of line.
  ctx.term.printboth("%13s: ", {label});
  ctx.term.printdata(text);
  ctx.term.putboth('\n');
}

}  // namespace

// Only reads. The counters come from the sysinfo copy in memory, which is not read again here.
void maintenanceinfo(Context& ctx) {
  const Config& c = ctx.config;
  const SysInfo& s = ctx.system.sysinfo;
  ctx.term.printboth(" -- Remote Maintenance Info --\n");
  ctx.term.printboth("Built %s\n", {__DATE__});
  value(ctx, "CallNumber", s.callnumber);
  value(ctx, "NextUser", s.nextuser);
  value(ctx, "NewUsers", s.newusers);
  value(ctx, "Posts", s.posts);
  value(ctx, "CharsPosted", s.charsposted);
  value(ctx, "BaudRate", c.baudrate);
  value(ctx, "ModemBaud", ctx.logon.connectspeed);
  // A local call has speed 0, so the configured rate stands in: with baudrate 2400, ModemBaud
  // shows 0 and BaudNow 2400.
  value(ctx, "BaudNow", ctx.logon.connectspeed != 0 ? ctx.logon.connectspeed : c.baudrate);
  value(ctx, "ComPort", c.comport);
  value(ctx, "ModemInit1", c.modeminitstring1);
  value(ctx, "ModemInit2", c.modeminitstring2);
  value(ctx, "ModemInit3", c.modeminitstring3);
  value(ctx, "InitDelay", c.modemdelaybetweeninit);
  value(ctx, "ConnectDelay", c.modemdelayafterconnect);
  value(ctx, "DontAnswer", c.modemdontanswer);
  value(ctx, "Preload", c.preload);
  value(ctx, "MaxUsers", c.maxusers);
  value(ctx, "MsgSpace", c.msgspace);
  value(ctx, "NewUserCr", c.newusercredits);
  value(ctx, "NewUserLevel", c.newuserlevel);
  value(ctx, "BytesPerBlock", ctx.run.messageblocksize);
  value(ctx, "LogSizeMax", c.logsizemax);
  value(ctx, "LogEnabled", c.logenabled);
  value(ctx, "AllowEscChar", c.allowescchar);
  // Entries 0 to 8 are labelled UserInfo1 to UserInfo9, so userinfo must hold at least nine.
  for (int i = 0; i < 9; ++i)
    value(ctx, line::cformat("UserInfo%d", {i + 1}, 16).text, c.userinfo[i]);
  value(ctx, "RefndPostTime", c.refundpostingtime);
  value(ctx, "PayCrForPost", c.paycreditsforposting);
  value(ctx, "SleepMinutes", c.sleepminutes);
  value(ctx, "FgColor", c.foregroundcolor);
  value(ctx, "BgColor", c.backgroundcolor);
  const platform::HostVersion host = platform::hostversion();
  value(ctx, "OS", host.name);
  value(ctx, "OS major", host.major);
  value(ctx, "OS minor", host.minor);
  // When the query fails, both the free space and the cluster size below show 0.
  const auto space = platform::diskspace(".");
  value(ctx, "Disk free", space ? space->freebytes : 0);
  value(ctx, "Drive", 3);
  value(ctx, "Cluster size", space ? space->clusterbytes : 0);
  value(ctx, "DESQview", "no");
  ctx.term.putboth('\n');
}

}  // namespace board
