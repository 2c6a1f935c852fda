#include "board/logon/lockfile.h"

#include <cstdio>

#include "board/context.h"
#include "line/format.h"

namespace board {

std::string lockfilepath(const Context& ctx, int usernumber) {
  const std::string& dir = ctx.config.tempdir.empty() ? ctx.config.sysdir : ctx.config.tempdir;
  return dir + "\\" + line::cformat("lock%d.txt", {usernumber}, 40).text;
}

std::string lockfileline(int usernumber, std::string_view name, int comport, std::int64_t speed) {
  if (comport == 0) return line::cformat("%-3d %-22.22s LOCAL", {usernumber, name}, 200).text;
  return line::cformat("%-3d %-22.22s COM%u, %ld BAUD", {usernumber, name, comport, speed}, 200)
      .text;
}

std::string lockportmark(int comport) {
  return comport == 0 ? std::string("LOCAL,") : line::cformat("COM%d,", {comport}, 16).text;
}

bool lockallowslogon(Context& ctx, int usernumber) {
  if (ctx.config.multiline == 0) return true;
  std::FILE* f = ctx.files.trackedopen(lockfilepath(ctx, usernumber), "rb");
  if (f == nullptr) return true;
  char text[40] = {};
  const std::size_t got = std::fread(text, 1, sizeof text - 1, f);
  ctx.files.trackedclose(f);
  // The port part starts at offset 27 of the line.
  if (got < 27) return false;
  const std::string port(text + 27, got - 27 < 10 ? got - 27 : 10);
  const std::string mine = lockportmark(ctx.term.locallogon ? 0 : ctx.config.comport);
  // NOTE: a local lock reads "LOCAL" with no comma; its first five characters decide.
  return port.compare(0, 5, mine, 0, 5) == 0;
}

bool writelockfile(Context& ctx) {
  std::FILE* f = ctx.files.trackedopen(lockfilepath(ctx, ctx.user.usernumber), "wb");
  if (f == nullptr) return false;
  const std::string text =
      lockfileline(ctx.user.usernumber, ctx.user.record.name,
                   ctx.term.locallogon ? 0 : ctx.config.comport, ctx.run.connectspeed);
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ctx.files.trackedclose(f);
  return ok;
}

std::string locationline(int usernumber, std::string_view name, int comport, std::int64_t speed,
                         std::string_view location) {
  if (comport == 0)
    return line::cformat("%-3d %-22.22s LOCAL             %s", {usernumber, name, location}, 300)
        .text;
  std::string text =
      line::cformat("%-3d %-22.22s COM%u, %ld BAUD ", {usernumber, name, comport, speed}, 200).text;
  for (bool shorter : {speed < 10000, speed < 1000, speed < 100, comport < 10})
    if (shorter) text += ' ';
  return text + std::string(location);
}

void writelocation(Context& ctx, std::string_view location) {
  if (!ctx.term.loggedon || ctx.config.multiline == 0 || ctx.config.tempdir.empty() ||
      ctx.user.usernumber == 0)
    return;
  std::FILE* f = ctx.files.trackedopen(lockfilepath(ctx, ctx.user.usernumber), "wb");
  if (f == nullptr) return;
  const std::string text =
      locationline(ctx.user.usernumber, ctx.user.record.name,
                   ctx.term.locallogon ? 0 : ctx.config.comport, ctx.run.connectspeed, location);
  std::fwrite(text.data(), 1, text.size(), f);
  ctx.files.trackedclose(f);
}

}  // namespace board
