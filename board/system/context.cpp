/*
 * Wires one run's parts together: the constructor joins files, terminal, log, heap and system
 * files through lambdas that capture this, so a low-level part can print, log or end the program
 * without knowing the board. Members are built in the order the header declares them, and some
 * hooks use members built later, so a hook must not fire until its target exists. The captured
 * pointer also means a Context must stay at one address. The private methods and outofmemory are
 * targets of these hooks, while applyconfig is called from outside once settings are known.
 */
#include "board/system/context.h"

#include <cstdio>
#include <set>

#include "board/callwait/statusbar.h"
#include "board/callwait/sysopkey.h"
#include "board/system/lifecycle.h"
#include "platform/signals.h"

namespace board {
namespace {

constexpr int kHeapCheckEvery = 12;  // the board's guarded allocations

}  // namespace

Context::Context(platform::Clock& c, std::unique_ptr<platform::Console> con)
    : clock(c),
      console(std::move(con)),
      screen(*console),
      files(clock, line::TrackedFiles::Hooks{
                       .shownotice = [this](std::string_view notice) { shownotice(notice); },
                       .report =
                           [this](std::string_view message) {
                             term.printdata(message);
                             log.logtext(message);
                           },
                       .breakflag =
                           [this] {
                             // Turns a pending interrupt into a break while file work is under
                             // way. ctrlbreak ends the program unless the exit handler has already
                             // started; then it sets run.breakflag, which is returned here.
                             if (platform::takeinterrupt()) ctrlbreak(*this);
                             return run.breakflag;
                           },
                       .systemnew = [this] { return run.callnumber < 2 || logon.accountonemade; },
                   }),
      term(screen, clock, files, linesettings,
           line::LineHooks{
               .user = [this]() -> const line::LineUser* {
                 // Null until a record is loaded, so the terminal never takes the default fields
                 // for a real caller.
                 return user.loaded ? &user.line : nullptr;
               },
               .itemtext = [this](int n) { return texts.itemtext(n); },
               .sysopkey = [this](std::uint8_t scan) { return sysopkey(*this, scan); },
               .refreshstatus = [this] { statusbar(*this); },
               .log = [this](std::string_view text) { log.logtext(text); },
               .badformat = [this](std::string_view format) { notebadformat(format); },
               .idle = [this] { pollsignals(*this); },
               .localbreak = [this] { ctrlbreak(*this); },
           }),
      log(
          files, logsettings, [this] { return user.usernumber.value(); },
          [this](std::string_view text) { term.printlocal("%s\n", {text}); }),
      heap(line::GuardedHeap::Hooks{
               .console = [this](std::string_view text) { term.printlocal("%s", {text}); },
               .log = [this](std::string_view text) { log.logtext(text); },
               .outofmemory = [this] { outofmemory(); },
           },
           kHeapCheckEvery),
      system(files, config,
             SystemFileHooks{
                 .screen = [this](std::string_view text) { term.printdata(text); },
                 .local = [this](std::string_view text) { term.printlocal("%s", {text}); },
                 .log = [this](std::string_view text) { log.logtext(text); },
                 .flushlog = [this] { log.flushlog(); },
                 .exit = [this](int code) { exitprogram(*this, code); },
                 .fatal =
                     [this](std::string_view text) {
                       if (console->isheadless())
                         std::fprintf(stderr, "qarbbs: %.*s\n", static_cast<int>(text.size()),
                                      text.data());
                     },
             }) {
  setdefaults(config);
}

void Context::outofmemory() {
  // The flag goes up before the message, so a second failure while printing or exiting skips
  // straight to exitprogram. exithandler also reads it, to leave out the logoff line and the
  // callers update.
  if (!run.outofmemory) {
    run.outofmemory = true;
    term.printlocal("\n\nOut of memory\n\n");
  }
  exitprogram(*this, 90);
}

void Context::applyconfig() {
  linesettings.allowescchar = config.allowescchar;
  linesettings.sleepminutes = config.sleepminutes;
  for (int i = 0; i < 10; ++i) linesettings.minutesperdaylevel[i] = config.minutesperdaylevel[i];
  linesettings.foreground = static_cast<std::uint8_t>(config.foregroundcolor & 0x0F);
  linesettings.background = static_cast<std::uint8_t>(config.backgroundcolor & 0x0F);
  logsettings.enabled = config.logenabled != 0;
  logsettings.logfile = config.logfile;
  logsettings.logsizemax = config.logsizemax;
}

// The waiting-for-a-file notice sits at the top right, ending at column 77.
void Context::shownotice(std::string_view notice) {
  constexpr int kEndColumn = 78;
  // The old notice is blanked by its own width first, since a shorter one would leave its left end
  // showing: 20 characters start at column 58, 10 at column 68. An empty notice only clears.
  if (noticewidth_ > 0)
    screen.statuswrite({0, kEndColumn - noticewidth_}, std::string(noticewidth_, ' '));
  noticewidth_ = static_cast<int>(notice.size());
  if (noticewidth_ > 0) screen.statuswrite({0, kEndColumn - noticewidth_}, notice);
  console->present();
}

void Context::notebadformat(std::string_view format) {
  // The whole format is the key although 60 characters are shown, so formats that differ only
  // later are still noted separately.
  if (!notedformats_.insert(std::string(format)).second) return;
  std::string shown(format.substr(0, 60));
  for (char& ch : shown)
    if (ch == '\r' || ch == '\n') ch = ' ';
  // Joined here rather than formatted by term, whose badformat hook led to this call.
  screen.conwrite("Text with a conversion that does not fit its value: \"" + shown + "\"\r\n");
}

}  // namespace board
