// The caller log and the three calling-time charts over calltime.txt.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "board/users/calltimes.h"
#include "board/users/usercommands.h"
#include "board/users/userlookup.h"

namespace board::users {
namespace {

constexpr int kCallerLogItem = 560;
constexpr int kHourTitleItem = 561, kHourCallsItem = 562, kHourScaleItem = 563;
constexpr int kDayTitleItem = 564, kDayCallsItem = 565, kDayScaleItem = 566;
constexpr int kWeekTitleItem = 567;

std::optional<std::vector<CallTime>> readcalltimes(Context& ctx) {
  std::FILE* f = ctx.files.trackedopen(ctx.config.sysdir + "\\calltime.txt", "r");
  if (f == nullptr) {
    ctx.term.printboth("Unable to open calltime.txt\n\n");
    return std::nullopt;
  }
  std::string text;
  char block[4096];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, got);
  ctx.files.trackedclose(f);
  return parsecalltimes(text);
}

}  // namespace

void viewcallerlogcommand(Context& ctx, const CommandCall&) {
  ctx.term.printtext(kCallerLogItem);
  ctx.term.viewfile(ctx.config.sysdir + "\\callers.txt", "");
}

void callingtimeschartcommand(Context& ctx, const CommandCall&) {
  const auto times = readcalltimes(ctx);
  if (!times) return;
  const Counts counts = callsperhour(*times);
  ctx.term.printtext(kHourTitleItem);
  ctx.term.printtext(kHourCallsItem, {counts.calls});
  const StopCheck stop = listingstopkey(ctx.term);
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
  int top = 1;
  for (int count : weeks) top = std::max(top, count);
  ctx.term.printtext(kWeekTitleItem);
  const StopCheck stop = listingstopkey(ctx.term);
  const int last = static_cast<int>(weeks.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    ctx.term.printdata(weekline(last - i, weeks[static_cast<std::size_t>(i)], top));
    if (stop()) return;
  }
}

}  // namespace board::users
