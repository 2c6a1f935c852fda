/*
 * Marks an account as online by a text file and a flock on it: the line in the file says who and
 * where, the held lock says that its node is alive. writelockfile keeps the descriptor in
 * ctx.call.heldlock, so the lock lasts until releaselockfile or the end of the process.
 * lockallowslogon and clearstalelocks test it through lockfileheld. parselockline depends on the
 * columns that lockfileline and locationline write, so the three must change together.
 */
#include "board/logon/lockfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "board/nodes/nodefiles.h"
#include "board/system/context.h"
#include "line/format.h"
#include "platform/asciitext.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"
#include "platform/uniquefd.h"

namespace board {

std::string lockfilepath(const Context& ctx, UserNumber user) {
  const std::string& dir = ctx.config.tempdir.empty() ? ctx.config.sysdir : ctx.config.tempdir;
  return dir + "\\" + line::cformat("lock%d.txt", {user.value()}, 40).text;
}

std::string lockfileline(UserNumber user, std::string_view name, int comport, std::int64_t speed) {
  if (comport == 0) return line::cformat("%-3d %-22.22s LOCAL", {user.value(), name}, 200).text;
  return line::cformat("%-3d %-22.22s COM%u, %ld BAUD", {user.value(), name, comport, speed}, 200)
      .text;
}

std::string lockportmark(int comport) {
  return comport == 0 ? std::string("LOCAL,") : line::cformat("COM%d,", {comport}, 16).text;
}

LockLine parselockline(std::string_view line) {
  constexpr std::size_t kNameWidth = 22;
  LockLine parsed;
  std::size_t digits = 0;
  int account = 0;
  while (digits < line.size() && platform::isasciidigit(line[digits])) {
    // Growth stops at seven digits, so a long run of them cannot overflow int; every digit still
    // counts for the column of the port.
    if (account < 1000000) account = account * 10 + (line[digits] - '0');
    ++digits;
  }
  parsed.account = UserNumber{account};
  // The number takes at least three columns and more when it is longer: the port starts at index
  // 27 for account 7 and at 28 for account 1234. A shorter line leaves port empty.
  const std::size_t port = std::max<std::size_t>(digits, 3) + 1 + kNameWidth + 1;
  if (port < line.size()) parsed.port = std::string(line.substr(port));
  return parsed;
}

bool lockfileheld(const std::string& dospath) {
  const platform::UniqueFd fd(::open(platform::hostpath(dospath).c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return false;
  // The exclusive lock of writelockfile makes this shared one fail, while two nodes that only
  // probe do not disturb each other. A lock won here goes again when fd closes on return.
  return ::flock(fd.get(), LOCK_SH | LOCK_NB) != 0;
}

void clearstalelocks(Context& ctx) {
  const std::string& dir = presencedirectory(ctx);
  for (const platform::FoundFile& file : platform::findfiles(dir + "\\LOCK*.TXT")) {
    const std::string path = dir + "\\" + file.name;
    if (!file.directory && !lockfileheld(path)) platform::removefile(path);
  }
}

bool lockallowslogon(Context& ctx, UserNumber user) {
  if (ctx.config.multiline == 0) return true;
  const std::string path = lockfilepath(ctx, user);
  if (!platform::fileexists(path)) return true;
  if (!lockfileheld(path)) return true;  // its node is gone
  line::TrackedStream f = ctx.files.trackedopen(path, "rb");
  if (f == nullptr) return true;
  char text[80] = {};
  const std::size_t got = std::fread(text, 1, sizeof text - 1, f);
  f.close();
  const std::string port = parselockline(std::string_view(text, got)).port;
  // Even a held lock lets the caller in when the file names this node's own line. The comma is
  // part of the five characters compared, so "COM1," does not match "COM12".
  const std::string mine = lockportmark(ctx.term.locallogon() ? 0 : ctx.config.comport);
  // NOTE: a local lock reads "LOCAL" with no comma; its first five characters decide.
  return !port.empty() && port.compare(0, 5, mine, 0, 5) == 0;
}

bool writelockfile(Context& ctx) {
  // A flock belongs to the open file, not to the process, so a lock still held from before would
  // make the one below fail.
  releaselockfile(ctx);
  const std::string host = platform::hostpath(lockfilepath(ctx, ctx.user.usernumber));
  // Opened without O_TRUNC, because the file may carry the line of a live node; it is emptied only
  // once the lock is won.
  platform::UniqueFd fd(::open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (!fd) return false;
  // Locked before it is written, so no other node ever sees it unheld.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd.get(), 0) != 0) return false;
  const std::string text =
      lockfileline(ctx.user.usernumber, ctx.user.record.name,
                   ctx.term.locallogon() ? 0 : ctx.config.comport, ctx.logon.connectspeed);
  if (::write(fd.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    return false;
  // Until this move every failure closes fd and so drops the lock. A file left behind that way is
  // unheld and counts as stale.
  ctx.call.heldlock = std::move(fd);
  return true;
}

void releaselockfile(Context& ctx) {
  ctx.call.heldlock.reset();
}

std::string locationline(UserNumber user, std::string_view name, int comport, std::int64_t speed,
                         std::string_view location) {
  if (comport == 0)
    return line::cformat("%-3d %-22.22s LOCAL             %s", {user.value(), name, location}, 300)
        .text;
  std::string text =
      line::cformat("%-3d %-22.22s COM%u, %ld BAUD ", {user.value(), name, comport, speed}, 200)
          .text;
  // One blank for each digit short of a five-digit speed and a two-digit port: COM1 at 9600 gets
  // two, COM12 at 38400 none.
  for (bool shorter : {speed < 10000, speed < 1000, speed < 100, comport < 10})
    if (shorter) text += ' ';
  return text + std::string(location);
}

void writelocation(Context& ctx, std::string_view location) {
  // Without a node directory the lock file lies in sysdir and keeps the line written at logon.
  if (!ctx.term.loggedon() || ctx.config.multiline == 0 || ctx.config.tempdir.empty() ||
      ctx.user.usernumber == kNoUser)
    return;
  line::TrackedStream f = ctx.files.trackedopen(lockfilepath(ctx, ctx.user.usernumber), "wb");
  if (f == nullptr) return;
  const std::string text = locationline(ctx.user.usernumber, ctx.user.record.name,
                                        ctx.term.locallogon() ? 0 : ctx.config.comport,
                                        ctx.logon.connectspeed, location);
  std::fwrite(text.data(), 1, text.size(), f);
}

}  // namespace board
