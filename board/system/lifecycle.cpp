#include "board/system/lifecycle.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "board/callwait/hangupmodem.h"
#include "board/logon/lockfile.h"
#include "board/logon/logoff.h"
#include "board/messages/readingcall.h"
#include "board/nodes/nodefiles.h"
#include "board/sysop/buffercheck.h"
#include "board/system/callerstore.h"
#include "board/system/context.h"
#include "board/systemfiles/callrecords.h"
#include "line/dates.h"
#include "platform/dosfile.h"
#include "platform/environment.h"
#include "platform/signals.h"
#include "platform/spawn.h"

namespace board {
namespace {

bool remotecall(const Context& ctx) {
  return !ctx.term.locallogon() && ctx.port != nullptr;
}

// Before the restart the line may keep its callers for the program that follows.
void closeport(Context& ctx, bool restarting = false) {
  if (!ctx.port) return;
  ctx.port->drain(5000);
  if (restarting)
    ctx.port->closeforrestart();
  else
    ctx.port->close();
  ctx.term.setport(nullptr);
  ctx.port.reset();
}

// The caller's record as the call leaves it: the last call, the level without
// a temporary raise, the minutes of the day and the newscan marks.
void savecaller(Context& ctx) {
  UserRecord& u = ctx.user.record;
  auto items = [&ctx](int n) { return ctx.texts.itemtext(n); };
  storereadingpositions(ctx);
  if (!ctx.reading.visitedfloors.empty())
    ctx.log.printtolog("subs: %s\n", {ctx.reading.visitedfloors});
  if (ctx.run.sysinfoloaded) u.lastcallnumber = ctx.system.sysinfo.callnumber;
  u.level = static_cast<std::int16_t>(u.level % 10);
  const platform::LocalTime now = ctx.clock.local();
  u.lastcalldate = line::longdate(now, items);
  const std::int64_t online = (ctx.clock.millis() - ctx.term.callstartms()) / 60000;
  std::int64_t minutes = std::int64_t{u.minutesused} + (online > 0 ? online : 0) + 1;
  if (ctx.config.timelimitsrefreshdaily != 0 && minutes > 0) {
    // A call that ran past midnight starts the new day with nothing used.
    const std::string& start = ctx.logon.startofcalldate;
    const std::size_t day = start.size() > 8 ? start.size() - 8 : 0;
    if (start.compare(0, day, u.lastcalldate, 0, day) != 0) minutes = 0;
  }
  u.minutesused = static_cast<std::int32_t>(minutes > INT32_MAX ? INT32_MAX : minutes);
  // An exchange moves the network account's marks itself, after a clean end only.
  if (!ctx.logon.networklogin) {
    ctx.reading.newscantop = static_cast<std::int16_t>(ctx.system.board.messages.msgstacktop);
    storenewscanmarks(ctx);
  }
  UserStore store = callerstore(ctx);
  if (!savecurrent(store)) {
    // NOTE: the log keeps this line until the disk takes it again.
    ctx.term.printlocal(
        "The record of user #%d could not be saved: this call's changes are lost.\n",
        {ctx.user.usernumber.value()});
    ctx.log.printtolog("ERROR: the record of user #%d could not be saved\n",
                       {ctx.user.usernumber.value()});
  }
}

// After the call: the terminal's input has ended, so the console is read here.
void waitforsysopkey(Context& ctx) {
  std::array<int, 2> fds{ctx.console->keyfd(), -1};
  while (!ctx.console->readkey()) ctx.clock.waitreadable(fds, -1);
}

}  // namespace

void exithandler(Context& ctx) {
  if (ctx.run.exithandlerdone) return;
  ctx.run.exithandlerdone = true;
  auto items = [&ctx](int n) { return ctx.texts.itemtext(n); };

  buffercheck(ctx);
  // Where the board started is where its files are; failing that, it stays put.
  (void)platform::returntostartdir();
  ctx.term.stopcapture();
  if (!ctx.files.closeall()) {
    ctx.term.printboth("ERROR: Invalid file handle left open\n");
    ctx.log.printtolog("ERROR: Invalid file handle left open\n");
  }

  const bool caller = ctx.term.loggedon() && ctx.user.loaded && ctx.user.usernumber != kNoUser;
  if (caller) {
    platform::removefile(lockfilepath(ctx, ctx.user.usernumber));
    releaselockfile(ctx);
    savecaller(ctx);
    if (!ctx.run.outofmemory) {
      ctx.log.printtolog("logoff %-20.20s, %s\n",
                         {ctx.user.name, line::shortdate(ctx.clock.local(), items)});
      ctx.log.flushlog();
    }
  }

  if (ctx.run.messagebaseloaded) ctx.system.savebbsinfo();

  ctx.screen.setdefaultcolours(static_cast<std::uint8_t>(ctx.config.foregroundcolor & 0x0F),
                               static_cast<std::uint8_t>(ctx.config.backgroundcolor & 0x0F));

  if (ctx.term.loggedon() && ctx.user.usernumber > kNoUser && !ctx.logon.networklogin &&
      !ctx.run.outofmemory) {
    CallerLine call{ctx.user.usernumber, ctx.user.name, line::shortdate(ctx.clock.local(), items),
                    !ctx.config.tempdir.empty(), ctx.term.locallogon() ? 0 : ctx.config.comport};
    updatecallers(ctx.files, ctx.config.sysdir, call);
  }
  appendcalltime(ctx.files, ctx.config.sysdir, ctx.clock.local());
  clearnodefiles(ctx);
  ctx.log.flushlog();
  ctx.console->present(true);
  ctx.console->suspend();
}

void exitprogram(Context& ctx, int code) {
  if (ctx.term.remoteonline() && ctx.port) hangupmodem(ctx);
  if (remotecall(ctx)) closeport(ctx);
  exithandler(ctx);
  std::fflush(nullptr);
  std::exit(code);
}

std::vector<std::string> restartarguments(const std::vector<std::string>& args,
                                          bool localvideooff) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i > 0 && a.size() >= 2 && (a[1] == 'q' || a[1] == 'Q')) continue;
    out.push_back(a);
  }
  if (localvideooff) out.push_back("/q");
  return out;
}

void restartprogram(Context& ctx) {
  if (remotecall(ctx) && !ctx.options.doorway && ctx.port) hangupmodem(ctx);
  exithandler(ctx);
  std::fflush(nullptr);
  (void)platform::returntostartdir();
  if (remotecall(ctx)) closeport(ctx, !ctx.options.oneuser);
  if (ctx.options.oneuser) std::exit(0);
  // A termination request that came while the call was ending would be lost by the exec.
  pollsignals(ctx);

  // What the log could not write travels with the restart rather than being lost.
  if (!ctx.log.pending().empty()) platform::handon(kUnwrittenLogVariable, ctx.log.pending());
  const platform::Failure failed =
      platform::restartself(restartarguments(ctx.run.args, ctx.term.localvideooff()));

  const int error = failed.error;
  std::printf("Error: errno = %d", error);
  std::printf(
      "Possible causes: FILES= line in config.sys is set too low (if errno=24)\n"
      "                               (try 30 or so...)\n"
      "                 Can't access disk\n"
      "                 ???\n");
  ctx.run.exithandlerdone = false;
  ctx.log.printtolog("Error: errno = %d", {error});
  ctx.log.printtolog(
      "Possible causes: FILES= line in config.sys is set too low (especially if errno=24)\n"
      "                 Can't access disk\n"
      "                 ???\n");
  ctx.log.flushlog();
  std::printf("- PRESS ANY KEY TO EXIT TO DOS -\n");
  std::fflush(stdout);
  if (!ctx.console->isheadless()) {
    ctx.console->resume();
    waitforsysopkey(ctx);
    ctx.console->suspend();
  }
  std::exit(1);
}

void ctrlbreak(Context& ctx) {
  if (ctx.run.exithandlerdone) {
    // A second break while exiting only stops the retries of shared-file opens.
    ctx.run.breakflag = true;
    std::printf("\nbreak\n");
    return;
  }
  ctx.term.printlocal("\nbreak\n");
  closeport(ctx);
  exitprogram(ctx, 0);
}

void pollsignals(Context& ctx) {
  if (platform::takeinterrupt()) ctrlbreak(ctx);
  if (platform::taketermination()) {
    ctx.term.setremoteonline(false);
    exitprogram(ctx, 0);
  }
}

}  // namespace board
