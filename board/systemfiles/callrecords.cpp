/*
 * Keeps two text files up to date at the end of a call. One only grows by a line; the other is
 * read whole, trimmed in memory and written back over itself under the same open.
 */
#include "board/systemfiles/callrecords.h"

#include <cstdio>
#include <vector>

#include "line/format.h"
#include "platform/dosstream.h"

namespace board {
namespace {

constexpr std::size_t kCallerLineLength = 74;
constexpr std::size_t kCallersKept = 89;

// Lines of a text file, CR LF or LF, up to a 0x1A end byte.
std::vector<std::string> readlines(std::FILE* f) {
  std::vector<std::string> lines;
  std::string line;
  int c;
  bool any = false;
  // A 0x1A byte ends the text even when more bytes follow it.
  while ((c = std::fgetc(f)) != EOF && c != 0x1A) {
    any = true;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
      any = false;
    } else {
      line += static_cast<char>(c);
    }
  }
  // A last line without a line end still counts, while a file that ends in a line end gives no
  // extra empty line.
  if (any) lines.push_back(line);
  return lines;
}

}  // namespace

void appendcalltime(line::TrackedFiles& files, std::string_view sysdir,
                    const platform::LocalTime& now) {
  line::TrackedStream f = files.trackedopen(std::string(sysdir) + "\\calltime.txt", "ab");
  if (f == nullptr) return;
  const int minute = (now.hour == 0 && now.minute == 0) ? 1 : now.minute;
  std::string text = line::cformat("%d %d %d\r\n", {now.hour, minute, now.weekday}, 64).text;
  std::fwrite(text.data(), 1, text.size(), f);
}

void updatecallers(line::TrackedFiles& files, std::string_view sysdir, const CallerLine& call) {
  line::TrackedStream f = files.trackedopen(std::string(sysdir) + "\\callers.txt", "r+b");
  if (f == nullptr) return;
  std::vector<std::string> lines = readlines(f);
  // One line goes to make room for the new one, then only the newest 89 of the rest stay. A file
  // of 90 lines thus stays at 90, a longer one shrinks to 90, and an empty one grows to one line.
  if (!lines.empty()) lines.erase(lines.begin());
  if (lines.size() > kCallersKept) lines.erase(lines.begin(), lines.end() - kCallersKept);

  std::string out;
  for (std::string& l : lines) {
    if (l.size() > kCallerLineLength) l.resize(kCallerLineLength);
    out += l + "\r\n";
  }
  out +=
      line::cformat("%-3d %-21.21s  %s", {call.usernumber.value(), call.name, call.shortdate}, 200)
          .text;
  if (call.nodes)
    out += call.comport == 0 ? std::string("  LOCAL")
                             : line::cformat("  COM%u", {call.comport}, 16).text;
  out += "\r\n";
  std::rewind(f);
  std::fwrite(out.data(), 1, out.size(), f);
  // The new text can be shorter than the old, so what is left of the old tail is cut off.
  platform::truncatestream(f, static_cast<std::int64_t>(out.size()));
}

}  // namespace board
