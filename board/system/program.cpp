#include "board/system/program.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "board/callwait/waitforcall.h"
#include "board/doors/commandinterpreter.h"
#include "board/editor/fullscreeneditor.h"
#include "board/logon/logon.h"
#include "board/menu/gotocommands.h"
#include "board/net/netexchange.h"
#include "board/system/callwiring.h"
#include "board/system/context.h"
#include "board/system/lifecycle.h"
#include "board/system/localcall.h"
#include "board/system/startup.h"
#include "board/transfer/transferwiring.h"
#include "platform/dospath.h"
#include "platform/signals.h"
#include "platform/spawn.h"

namespace board {
namespace {

Context* running = nullptr;

// Any allocation that fails ends the call the way a failed buffer does.
void onnewfailure() {
  if (running != nullptr) running->outofmemory();
  std::abort();
}

}  // namespace

int runprogram(int argc, char** argv) {
  platform::rememberstart(argc > 0 ? argv[0] : "qarbbs");
  setcommandinterpreter();
  std::vector<std::string> args(argv, argv + argc);

  // The command line is checked before the screen is taken over, so its
  // messages reach a plain terminal or a script.
  Options options;
  std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
  if (auto error = parsecommandline(rest, options)) {
    std::fputs(error->message.c_str(), stdout);
    std::fputs(kUsageText, stdout);
    return 1;
  }

  // Before the screen library starts, so it keeps the board's own handlers.
  platform::installsignalflags();
  Context ctx(platform::systemclock(), platform::Console::open());
  ctx.options = options;
  ctx.run.args = args;
  ctx.term.setlocalvideooff(options.quiet);
  running = &ctx;
  std::set_new_handler(onnewfailure);

  ctx.runnestedmenu = [&ctx](std::string_view name) { menu::nestedmenu(ctx, name); };
  // COM ports are what BBS.INI's ComDevice labels make of them on this host.
  ctx.portopener = [&ctx](int comport) -> std::unique_ptr<platform::Port> {
    if (comport < 1 || comport > platform::kLastComPort) return nullptr;
    platform::LineOptions line;
    line.silencelimitms = std::int64_t{ctx.config.silentcallerlimit} * 1000;
    line.peraddresscap = ctx.config.maxcallsperaddress;
    line.busytext = ctx.config.busyline;
    // Callers are taken only once the call-wait loop listens for rings.
    line.answeratopen = false;
    // The SSH line's host key lives with the board's other system files.
    line.sshhostkey = platform::hostpath(ctx.config.sysdir + "\\sshhost.key");
    platform::PortResult port =
        platform::openport(ctx.config.comdevice[comport - 1], comport,
                           static_cast<std::size_t>(ctx.config.transmitbuffer), line);
    if (!port) {
      ctx.term.printlocal("COM%d: %s\n", {comport, port.failure().describe()});
      return nullptr;
    }
    return std::move(port).value();
  };
  wiretransfer(ctx);
  wirecall(ctx);
  editor::wirefullscreeneditor(ctx);
  startup(ctx);
  if (ctx.options.netpeer) {
    // An exchange run: the peers are called and the program ends.
    readytodial(ctx);
    const bool clean = net::callpeers(ctx, *ctx.options.netpeer);
    exitprogram(ctx, clean ? 0 : 1);
  }
  waitforcall(ctx);
  if (!ctx.term.callended()) ctx.logon.newaccount = logon(ctx) == 1;
  if (!ctx.term.callended()) runcall(ctx);
  // Every way a call ends comes back here.
  restartprogram(ctx);
}

}  // namespace board
