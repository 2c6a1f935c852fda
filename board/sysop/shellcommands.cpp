#include "board/sysop/shellcommands.h"

#include <cstdio>
#include <cstdlib>

#include "board/doors/childline.h"
#include "board/doors/commandinterpreter.h"
#include "board/doors/runexternal.h"
#include "board/sysop/ptyshell.h"
#include "board/sysop/remotecheck.h"
#include "board/system/context.h"
#include "platform/directoryguard.h"
#include "platform/signals.h"
#include "platform/spawn.h"

namespace board {
namespace {

constexpr int kShellPortItem = 265;
constexpr int kShellAskItem = 266;
constexpr int kShellStartItem = 267;
constexpr int kDosConfirmItem = 268;
constexpr int kDosPromptItem = 269;
constexpr std::size_t kDosCommandMax = 127;

// Everything written so far is on disk before another program may read it.
void flushall(Context& ctx) {
  ctx.log.flushlog();
  std::fflush(nullptr);
}

// At the console: the shell has the terminal (cooked) until it exits; the
// screen is repainted afterwards and the board is back in its directory.
void localshell(Context& ctx) {
  ChildLine held = closeforchild(ctx);
  platform::ChildProgram program;
  program.argv = {sysopshellprogram()};
  program.environment = childlineenvironment(NodeNumber{ctx.config.comport}, held.lent);
  program.inheritfd = held.lent.fd;
  program.watchfd = held.lent.fd;
  program.stop = [] { return platform::terminationpending(); };
  const platform::ChildOutcome outcome = platform::runchild(program);
  reopenafterchild(ctx, held);
  if (!outcome.started)
    ctx.term.printboth("Could not start the shell %s (error %d)\n",
                       {program.argv[0], outcome.error});
}

void remoteshell(Context& ctx) {
  platform::DirectoryGuard directory;
  const std::string shell = sysopshellprogram();
  const PtyOutcome outcome = runonpty(ctx, {shell});
  if (!directory.restore()) ctx.term.printlocal("Could not return to the board's directory\n");
  if (!outcome.started)
    ctx.term.printboth("Could not start the shell %s (error %d)\n", {shell, outcome.error});
}

}  // namespace

std::string sysopshellprogram() {
  for (const char* name : {"COMSPEC", "SHELL"}) {
    const char* value = std::getenv(name);
    // The board's own interpreter runs command lines; the sysop gets a shell to talk to.
    if (value != nullptr && *value != '\0' && !iscommandinterpreter(value)) return value;
  }
  return "/bin/sh";
}

void sysopshellcommand(Context& ctx, const menu::CommandCall&) {
  const bool local = ctx.term.locallogon() || ctx.term.lastkeylocal();
  if (!local) {
    // A shell on the line is the whole machine: the sysop's level as well as the password.
    if (ctx.user.record.level < kSysopLevel) {
      ctx.term.printboth("The remote shell is for the sysop only.\n");
      return;
    }
    if (!remotesysopcheck(ctx)) return;
    if (ctx.config.comport > 2) ctx.term.printtext(kShellPortItem, {ctx.config.comport});
    ctx.term.printtext(kShellAskItem);
    if (ctx.term.askyesno() == line::Answer::No) return;
  }
  ctx.term.printtext(kShellStartItem);
  flushall(ctx);
  if (local)
    localshell(ctx);
  else
    remoteshell(ctx);
}

void sysopcalldoscommand(Context& ctx, const menu::CommandCall& call) {
  if (!remotesysopcheck(ctx)) return;
  CommandParts parts{call.first, call.second, call.third, 3};
  std::string typed;
  // "%s %s %s" of three empty parameters is two blanks: nothing was given.
  if (joinparts(parts).size() <= 2) {
    if (!ctx.sysop.dosconfirmed) {
      ctx.term.printtext(kDosConfirmItem);
      if (ctx.term.askyesno() == line::Answer::No) return;
      ctx.sysop.dosconfirmed = true;
    }
    typed = ctx.term.prompt(ctx.texts.itemtext(kDosPromptItem), kDosCommandMax);
    if (typed.empty()) return;
    parts = CommandParts{typed, {}, {}, 1};
  }
  flushall(ctx);
  runexternal(ctx, "SysopCommand", parts);
}

}  // namespace board
