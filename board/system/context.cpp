#include "board/system/context.h"

#include <cstdio>
#include <set>

#include "board/callwait/statusbar.h"
#include "board/callwait/sysopkey.h"
#include "board/system/lifecycle.h"
#include "platform/signals.h"

namespace board {

Context::Context(platform::Clock& c, std::unique_ptr<platform::Console> con)
    : clock(c),
      console(std::move(con)),
      screen(*console),
      files(clock, line::TrackedFiles::Hooks{
                       [this](std::string_view notice) { shownotice(notice); },
                       [this](std::string_view message) {
                         term.printdata(message);
                         log.logtext(message);
                       },
                       [this] {
                         if (platform::takeinterrupt()) ctrlbreak(*this);
                         return run.breakflag;
                       },
                       [this] { return run.callnumber < 2 || run.accountonemade; },
                   }),
      term(screen, clock, files, linesettings,
           line::LineHooks{
               [this]() -> const line::LineUser* { return user.loaded ? &user.line : nullptr; },
               [this](int n) { return texts.itemtext(n); },
               [this](std::uint8_t scan) { return sysopkey(*this, scan); },
               [this] { statusbar(*this); },
               [this](std::string_view text) { log.logtext(text); },
               [this](std::string_view format) { notebadformat(format); },
               [this] { pollsignals(*this); },
               [this] { ctrlbreak(*this); },
           }),
      log(
          files, logsettings, [this] { return user.usernumber; },
          [this](std::string_view text) { term.printlocal("%s\n", {text}); }),
      heap(GuardedHeap::Hooks{
          [this](std::string_view text) { term.printlocal("%s", {text}); },
          [this](std::string_view text) { log.logtext(text); },
          [this] { outofmemory(); },
      }),
      system(files, config,
             SystemFileHooks{
                 [this](std::string_view text) { term.printdata(text); },
                 [this](std::string_view text) { term.printlocal("%s", {text}); },
                 [this](std::string_view text) { log.logtext(text); },
                 [this] { log.flushlog(); },
                 [this](int code) { exitprogram(*this, code); },
                 [this](std::string_view text) {
                   if (console->isheadless())
                     std::fprintf(stderr, "qarbbs: %.*s\n", static_cast<int>(text.size()),
                                  text.data());
                 },
             }) {
  setdefaults(config);
}

void Context::outofmemory() {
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
  if (noticewidth_ > 0)
    screen.statuswrite(0, kEndColumn - noticewidth_, std::string(noticewidth_, ' '));
  noticewidth_ = static_cast<int>(notice.size());
  if (noticewidth_ > 0) screen.statuswrite(0, kEndColumn - noticewidth_, notice);
  console->present();
}

void Context::notebadformat(std::string_view format) {
  if (!notedformats_.insert(std::string(format)).second) return;
  std::string shown(format.substr(0, 60));
  for (char& ch : shown)
    if (ch == '\r' || ch == '\n') ch = ' ';
  screen.conwrite("Text with a conversion that does not fit its value: \"" + shown + "\"\r\n");
}

}  // namespace board
