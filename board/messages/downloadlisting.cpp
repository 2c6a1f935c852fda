// The listing of the download directory. The board makes it itself, in the
// manner of the DOS directory command, instead of running a command processor
// on a path that callers can influence.
#include <ctime>
#include <string>

#include "board/messages/smallboards.h"
#include "board/system/context.h"
#include "platform/dosfile.h"

namespace board {
namespace {

std::string dosdate(std::int64_t seconds) {
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&when, &local);
  const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d  %2d:%02d%c", local.tm_mon + 1, local.tm_mday,
                local.tm_year % 100, hour, local.tm_min, local.tm_hour < 12 ? 'a' : 'p');
  return text;
}

// NAME.EXT as the directory command shows it: the name, then the extension
// in its own column.
std::string dosname(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name;
  std::string base = name.substr(0, dot);
  if (base.size() < 8) base.resize(8, ' ');
  return base + " " + name.substr(dot + 1);
}

}  // namespace

void listgfilesdircommand(Context& ctx, const CommandCall&) {
  std::string directory = ctx.xfer.dldir;
  while (!directory.empty() && (directory.back() == '\\' || directory.back() == '/'))
    directory.pop_back();
  const auto found = platform::findfiles(directory + "\\*.*");
  ctx.term.printboth("\n Directory of %s\n\n", {directory});
  int files = 0;
  std::int64_t bytes = 0;
  for (const platform::FoundFile& file : found) {
    if (file.name == "." || file.name == "..") continue;
    const std::string size = file.directory ? "<DIR>" : std::to_string(file.size);
    ctx.term.printboth("%-12s %10s  %s\n", {dosname(file.name), size, dosdate(file.mtime)});
    if (!file.directory) {
      ++files;
      bytes += file.size;
    }
  }
  if (files == 0 && found.empty())
    ctx.term.printboth("File not found\n");
  else
    ctx.term.printboth("%9d file(s) %14ld bytes\n", {files, bytes});
  ctx.term.printboth("\n");
}

}  // namespace board
