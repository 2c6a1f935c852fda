// The caller log and the three calling-time charts over calltime.txt.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "board/system/context.h"
#include "board/users/calltimes.h"
#include "board/users/usercommands.h"
#include "board/users/userlookup.h"

namespace board::users {
namespace {

// Shows the caller log and draws charts of calls by hour, weekday and week, reading its files from
// the system directory. The log is printed line by line from memory. Each chart command loads the
// call times through readcalltimes(), has them counted into slots, and prints rows built by the
// chart helpers, with a stop check in the loop so the caller can break off.
constexpr int kCallerLogItem = 560;
constexpr int kHourTitleItem = 561, kHourCallsItem = 562, kHourScaleItem = 563;
constexpr int kDayTitleItem = 564, kDayCallsItem = 565, kDayScaleItem = 566;
constexpr int kWeekTitleItem = 567;

constexpr char kEndOfFile = 0x1A;

std::string readall(std::FILE* f) {
  std::string text;
  char block[4096];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, got);
  return text;
}

// An empty optional means the file could not be opened and the caller has been told; a file
// without usable lines gives an empty list, and the charts are still printed.
std::optional<std::vector<CallTime>> readcalltimes(Context& ctx) {
  line::TrackedStream f = ctx.files.trackedopen(ctx.config.sysdir + "\\calltime.txt", "r");
  if (f == nullptr) {
    ctx.term.printboth("Unable to open calltime.txt\n\n");
    return std::nullopt;
  }
  const std::string text = readall(f);
  return parsecalltimes(text);
}

}  // namespace

// The list keeps a fixed number of lines, blank ones until enough calls have
// come; only the callers are shown.
void viewcallerlogcommand(Context& ctx, const CommandCall&) {
  ctx.term.printtext(kCallerLogItem);
  line::TrackedStream f = ctx.files.trackedopen(ctx.config.sysdir + "\\callers.txt", "rb");
  if (f == nullptr) return;
  const std::string text = readall(f);
  // The text is already in memory, so the file is not held open while the listing runs.
  f.close();
  const StopCheck stop = listingstopkey(ctx.term);
  std::size_t at = 0;
  while (at < text.size() && text[at] != kEndOfFile) {
    // The length 2 is spelled out for the two stop characters, line feed and 0x1A.
    std::size_t end = text.find_first_of(std::string_view("\n\x1a", 2), at);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    // The file is opened in binary mode, so the carriage return of a CR LF pair is still there.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Steps over a line feed but stays on 0x1A, so the loop condition ends the listing there: in
    // "Ann\r\n\x1A", "Ann" is printed and the next pass does not start.
    at = end < text.size() && text[end] == '\n' ? end + 1 : end;
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    ctx.term.printdata(line);
    ctx.term.printboth("\n");
    if (stop()) break;
  }
}

void callingtimeschartcommand(Context& ctx, const CommandCall&) {
  const auto times = readcalltimes(ctx);
  if (!times) return;
  const Counts counts = callsperhour(*times);
  ctx.term.printtext(kHourTitleItem);
  ctx.term.printtext(kHourCallsItem, {counts.calls});
  const StopCheck stop = listingstopkey(ctx.term);
  // Row 1 is the top of the chart. Stopping also skips the scale line below.
  for (int j = 1; j <= kChartRows; ++j) {
    if (stop()) return;
    ctx.term.printdata(hourchartrow(counts, j) + "\n");
  }
  ctx.term.printtext(kHourScaleItem);
}

void callingtimesdayofweekcommand(Context& ctx, const CommandCall&) {
  const auto times = readcalltimes(ctx);
  if (!times) return;
  const Counts counts = callsperweekday(*times);
  ctx.term.printtext(kDayTitleItem);
  ctx.term.printtext(kDayCallsItem, {counts.calls});
  const StopCheck stop = listingstopkey(ctx.term);
  for (int j = 1; j <= kChartRows; ++j) {
    if (stop()) return;
    ctx.term.printdata(weekdaychartrow(counts, j) + "\n");
  }
  ctx.term.printtext(kDayScaleItem);
}

void callingtrendweekscommand(Context& ctx, const CommandCall&) {
  const auto times = readcalltimes(ctx);
  if (!times) return;
  const std::vector<int> weeks = callsperweek(*times);
  // Starts at 1 so that the scale is never zero, even when no calls were logged.
  int top = 1;
  for (int count : weeks) top = std::max(top, count);
  ctx.term.printtext(kWeekTitleItem);
  const StopCheck stop = listingstopkey(ctx.term);
  const int last = static_cast<int>(weeks.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    // The oldest week comes first: three weeks are labelled 2, 1 and 0 weeks ago. weekline()
    // supplies its own line end.
    ctx.term.printdata(weekline(last - i, weeks[static_cast<std::size_t>(i)], top));
    if (stop()) return;
  }
}

}  // namespace board::users
