#include "board/sysop/filecommands.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/lineeditor/editor.h"
#include "board/sysop/remotecheck.h"
#include "board/system/context.h"
#include "platform/dospath.h"

namespace board {
namespace {

constexpr int kBoardNewsItem = 270;
constexpr int kAutoMessageItem = 271;
constexpr int kReadFilePromptItem = 283;
constexpr int kEditFilePromptItem = 306;
constexpr std::size_t kFileNameMax = 79;
// Callers whose last call came no later than this many calls after the
// posting still see the news.
constexpr std::int32_t kNewsCalls = 30;

std::string firstword(std::string_view text) {
  const std::size_t space = text.find(' ');
  return std::string(text.substr(0, space));
}

// The board news is the sysop's own; the auto-message any caller's (Foreign).
void shownews(Context& ctx, std::int32_t postedat, std::string_view file, int heading,
              line::ViewMode mode) {
  if (ctx.user.record.lastcallnumber >= postedat + kNewsCalls) return;
  ctx.term.viewfile(ctx.config.sysdir + "\\" + std::string(file), ctx.texts.itemtext(heading),
                    mode);
}

}  // namespace

void sysopreadlogcommand(Context& ctx, const menu::CommandCall&) {
  ctx.log.flushlog();
  ctx.term.viewfile(ctx.logsettings.logfile, "");
}

void sysopdellogcommand(Context& ctx, const menu::CommandCall&) {
  ctx.log.flushlog();
  std::remove(platform::hostpath(ctx.logsettings.logfile).c_str());
}

void sysopreadfilecommand(Context& ctx, const menu::CommandCall& call) {
  if (!remotesysopcheck(ctx)) return;
  std::string file = firstword(call.first);
  if (file.empty()) file = ctx.term.prompt(ctx.texts.itemtext(kReadFilePromptItem), kFileNameMax);
  if (file.empty()) return;
  ctx.term.viewfile(file, "");
  ctx.term.printboth("\n");
}

// sysopeditfile and sysopwritefile: a file the menu line names is edited at
// once; one typed in needs the remote sysop password first.
void sysopeditfilecommand(Context& ctx, const menu::CommandCall& call) {
  if (call.count == 0 && !remotesysopcheck(ctx)) return;
  if (!call.first.empty()) {
    mail::editfilemode(ctx, call.first);
    return;
  }
  if (call.count != 0 && !remotesysopcheck(ctx)) return;
  const std::string file = ctx.term.prompt(ctx.texts.itemtext(kEditFilePromptItem), kFileNameMax);
  if (!file.empty()) mail::editfilemode(ctx, file);
}

void editfilecommand(Context& ctx, const menu::CommandCall& call) {
  int type = 1;
  if (call.count > 1) type = std::atoi(std::string(call.second).c_str());
  // A type the editor does not know gets the plain public header.
  if (type < 0 || type > static_cast<int>(mail::HeaderType::Feedback)) type = 1;
  mail::editmessage(ctx, call.first, static_cast<mail::HeaderType>(type));
}

void checkboardnewscommand(Context& ctx, const menu::CommandCall&) {
  shownews(ctx, ctx.system.sysinfo.boardnewscallnumber, "news.txt", kBoardNewsItem,
           line::ViewMode::Plain);
}

void checkautomessagecommand(Context& ctx, const menu::CommandCall&) {
  shownews(ctx, ctx.system.sysinfo.automsgcallnumber, "auto-msg.txt", kAutoMessageItem,
           line::ViewMode::Foreign);
}

}  // namespace board
