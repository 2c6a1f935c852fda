/*
 * Nodes tell each other things through small files: a lock file held by a running node shows who
 * is on line, toN.txt collects notes for account N, and TALKc.N collects lines of channel c for
 * account N. Other nodes add with appendnodefile; the owner reads and empties with takenodefile,
 * which showandempty and shownodemessages build on. The note and talk paths use tempdir as it is,
 * so hasnodedirectory must be asked first, while lock files fall back to sysdir.
 */
#include "board/nodes/nodefiles.h"

#include <cctype>
#include <cstdio>

#include "board/logon/lockfile.h"
#include "board/system/context.h"
#include "line/format.h"
#include "line/textutil.h"
#include "platform/dosfile.h"
#include "platform/dosstream.h"

namespace board {
namespace {

constexpr std::size_t kLockLineRead = 80;

std::string readstart(Context& ctx, const std::string& path, std::size_t most) {
  line::TrackedStream f = ctx.files.trackedopen(path, "rb");
  if (f == nullptr) return {};
  std::string text(most, '\0');
  // Cut to the bytes really read, so a shorter file leaves no NULs at the end of the text.
  text.resize(std::fread(text.data(), 1, most, f));
  f.close();
  const std::size_t end = text.find_first_of("\r\n");
  if (end != std::string::npos) text.resize(end);
  return text;
}

}  // namespace

bool hasnodedirectory(const Context& ctx) {
  return !ctx.config.tempdir.empty();
}

const std::string& presencedirectory(const Context& ctx) {
  return hasnodedirectory(ctx) ? ctx.config.tempdir : ctx.config.sysdir;
}

std::string nodemessagepath(const Context& ctx, UserNumber user) {
  return ctx.config.tempdir + "\\" + line::cformat("to%d.txt", {user.value()}, 40).text;
}

std::string talkpath(const Context& ctx, int channel, UserNumber user) {
  return ctx.config.tempdir + "\\" + line::cformat("TALK%d.%d", {channel, user.value()}, 40).text;
}

std::vector<std::string> lockfilepaths(const Context& ctx) {
  std::vector<std::string> paths;
  const std::string& dir = presencedirectory(ctx);
  // A lock nobody holds is a node that died: its caller is not on line.
  for (const platform::FoundFile& file : platform::findfiles(dir + "\\LOCK*.TXT"))
    if (!file.directory && lockfileheld(dir + "\\" + file.name))
      paths.push_back(dir + "\\" + file.name);
  return paths;
}

UserNumber lockfileaccount(Context& ctx, const std::string& path) {
  const UserNumber number = parselockline(readstart(ctx, path, kLockLineRead)).account;
  // An account number over 100000 counts as nobody: 100000 still passes, 100001 becomes kNoUser.
  return number > UserNumber{100000} ? kNoUser : number;
}

bool isonline(Context& ctx, UserNumber user) {
  const std::string path = lockfilepath(ctx, user);
  // The file alone proves nothing, as a node that died leaves its own behind; the lock must also
  // be held.
  return platform::fileexists(path) && lockfileheld(path);
}

int linesinuse(Context& ctx) {
  // Without a node directory only this call can be counted: 1 for a remote caller, 0 for a local
  // logon.
  if (!hasnodedirectory(ctx)) return ctx.term.locallogon() ? 0 : 1;
  int count = 0;
  for (const std::string& path : lockfilepaths(ctx)) {
    const std::string port = parselockline(readstart(ctx, path, kLockLineRead)).port;
    if (!port.starts_with("LOCAL")) ++count;
  }
  return count;
}

bool appendnodefile(Context& ctx, const std::string& path, std::string_view text) {
  line::TrackedStream f = ctx.files.trackedopen(path, "ab");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return ok;
}

// NOTE: the file stays open from the read to the truncation, so a note
// another node appends meanwhile waits for the lock instead of being lost.
std::string takenodefile(Context& ctx, const std::string& path) {
  // This mode needs an existing file, so looking for notes never creates one.
  line::TrackedStream f = ctx.files.trackedopen(path, "r+b");
  if (f == nullptr) return {};
  std::string text;
  char chunk[512];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
  // Emptied through the same open stream; a file that gave nothing is left alone.
  if (!text.empty()) platform::truncatestream(f, 0);
  f.close();
  std::erase(text, '\r');
  return text;
}

bool showandempty(Context& ctx, const std::string& path) {
  const std::string text = takenodefile(ctx, path);
  ctx.term.printforeign(text);
  return !text.empty();
}

bool shownodemessages(Context& ctx) {
  const UserNumber caller = ctx.user.usernumber;
  if (!hasnodedirectory(ctx) || caller == kNoUser) return false;
  if (!showandempty(ctx, nodemessagepath(ctx, caller))) return false;
  ctx.menu.skipad = true;
  return true;
}

void clearnodefiles(Context& ctx) {
  const UserNumber caller = ctx.user.usernumber;
  if (!hasnodedirectory(ctx) || caller == kNoUser) return;
  // The suffix picks the caller's files on every channel: for account 12, TALK0.12 and TALK7.12
  // both go.
  const std::string suffix = "." + std::to_string(caller.value());
  for (const platform::FoundFile& file :
       platform::findfiles(ctx.config.tempdir + "\\TALK*" + suffix))
    if (!file.directory) platform::removefile(ctx.config.tempdir + "\\" + file.name);
  platform::removefile(nodemessagepath(ctx, caller));
}

}  // namespace board
