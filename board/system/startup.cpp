/*
 * Brings a fresh Context to the point where the board can wait for a call. Default settings serve
 * the disk check and a first choice of message block size; then the configuration is loaded over
 * them, texts are read, the frame is drawn, the system files are loaded, and port and speed from
 * the command line replace the configured ones. Later steps use what earlier ones set, so the
 * order matters. A failure code from loading the texts ends the program through exitprogram.
 */
#include "board/system/startup.h"

#include <cstdio>

#include "board/logon/lockfile.h"
#include "board/mail/creditletters.h"
#include "board/system/context.h"
#include "board/system/lifecycle.h"
#include "board/system/version.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"
#include "platform/environment.h"

namespace board {

const char* const kKeyHelpLine =
    " [F8] Logon locally   [ALT+X] Exit   [F1] Help                                  ";

namespace {

constexpr std::int64_t kLowDisk = 16000;
constexpr std::int32_t kMaxBlock = 2048;

std::int64_t freebytes(std::string_view dospath) {
  auto space = platform::diskspace(dospath);
  // A drive that cannot be measured counts as having unlimited room, so a failed query never makes
  // freespacecheck delete files.
  return space ? space->freebytes : INT64_MAX;
}

// The directory whose drive a setting names: its drive letter when it has one.
std::string driveof(std::string_view dir) {
  char drive = platform::pathdrive(dir);
  return drive ? std::string(1, drive) + ":\\" : std::string(".");
}

void consolemessage(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

// Deletes in two stages, measuring again after the log file so that calltime.txt goes only if that
// freed too little. Exactly 16000 free bytes is enough. Because startup calls this before
// loadconfig, the paths are the default ones.
void freespacecheck(Context& ctx) {
  const std::string drive = driveof(ctx.config.sysdir);
  if (freebytes(drive) >= kLowDisk) return;
  ctx.term.printlocal("Warning: Disk space low, deleting log file\n");
  platform::removefile(ctx.config.logfile);
  if (freebytes(drive) >= kLowDisk) return;
  ctx.term.printlocal("Warning: Disk space low, deleting calltime.txt\n");
  platform::removefile(ctx.config.sysdir + "\\calltime.txt");
}

void startup(Context& ctx) {
  ctx.messagebaseblock = ctx.heap.allocate(kBoardDataBytes);
  ctx.sysinforecord = ctx.heap.allocate(kSysInfoBytes);
  // Defaults are in place from the context; the disk check runs on them.
  ctx.applyconfig();
  freespacecheck(ctx);
  ctx.mail.bombreader = mail::readletterbomb;

  if (auto space = platform::diskspace(ctx.config.msgdir)) {
    std::int64_t cluster = space->clusterbytes;
    // A 512-byte cluster gives 512-byte blocks; 4096 or an unusable 0 gives 2048. If the query
    // fails, RunState's initial 2048 stays.
    ctx.run.messageblocksize =
        static_cast<std::int32_t>(cluster > 0 && cluster < kMaxBlock ? cluster : kMaxBlock);
  }

  auto report = [&ctx](std::string_view message) { ctx.term.printlocal("%s", {message}); };
  loadconfig(ctx.config, ctx.options.configfile, report, &ctx.files);
  if (ctx.config.bytesperblockset) ctx.run.messageblocksize = ctx.config.bytesperblock;
  // Repeated because linesettings and logsettings are copies that still hold the defaults.
  ctx.applyconfig();
  // Lines the last run could not write come before this run's.
  if (auto lines = platform::takehanded(kUnwrittenLogVariable)) ctx.log.adopt(*lines);

  TextSinks sinks{
      .console = consolemessage,
      .both = [&ctx](std::string_view text) { ctx.term.printdata(text); },
      .local = [&ctx](std::string_view text) { ctx.term.printlocal("%s", {text}); },
  };
  if (auto code =
          ctx.texts.loadtexts(TextFlavour::Plain, {ctx.config.textdir, ctx.config.sysdir}, sinks)) {
    exitprogram(ctx, *code);
  }

  ctx.call.keyhelp = ctx.options.local ? "" : kKeyHelpLine;
  std::string title = std::string(kProgramName) + " " + kVersion + "  -  " + ctx.config.bbsname;
  ctx.screen.drawframe(static_cast<std::uint8_t>(ctx.config.foregroundcolor & 0x0F),
                       static_cast<std::uint8_t>(ctx.config.backgroundcolor & 0x0F), title,
                       ctx.options.local ? "" : kKeyHelpLine);
  const StartupLoad load = ctx.system.loadatstartup();
  // exithandler reads these two flags: without them it neither stamps the call number into the
  // caller's record nor calls savebbsinfo.
  ctx.run.sysinfoloaded = load.sysinforead;
  ctx.run.messagebaseloaded = load.filesloaded;
  ctx.run.callnumber = ctx.system.sysinfo.callnumber;

  // Port and speed given on the command line win over BBS.INI.
  if (ctx.options.comport) ctx.config.comport = static_cast<std::int16_t>(*ctx.options.comport);
  // Capped before narrowing, so an oversized speed becomes INT32_MAX instead of wrapping.
  if (ctx.options.baudrate)
    ctx.config.baudrate = static_cast<std::int32_t>(
        *ctx.options.baudrate > INT32_MAX ? INT32_MAX : *ctx.options.baudrate);
  settleport(ctx.options, ctx.config.comport);
  // A node that died left its caller's lock file behind; nobody holds it now.
  if (ctx.config.multiline != 0) clearstalelocks(ctx);

  ctx.xfer.dldir = "dldirnotset";
  ctx.xfer.uldir = "uldirnotset";
  ctx.xfer.transname = "***";
  ctx.xfer.xferfilename = "xferfilenamenotset";
  ctx.console->present(true);
}

}  // namespace board
