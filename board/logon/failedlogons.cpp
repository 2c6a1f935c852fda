/*
 * Keeps three numbers per account in a text file and turns them into a waiting time.
 * notefailedlogon reads and rewrites the file through one open stream, while clearfailedlogons
 * deletes it, after which the counts read as zeros. A file that cannot be opened also counts as no
 * failures. guessdelayms works on the counts alone and touches no file.
 */
#include "board/logon/failedlogons.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "board/system/context.h"
#include "board/systemfiles/streamcontent.h"
#include "line/format.h"
#include "platform/dosfile.h"
#include "platform/dosstream.h"

namespace board {
namespace {

constexpr std::int64_t kHourSeconds = 3600;
constexpr std::int64_t kStepMs = 5000;
constexpr std::int64_t kLongestMs = 120000;

// "inhour hourstart sincelogon": three numbers, a bad one read as 0.
FailedLogons parse(std::string_view text) {
  std::int64_t values[3] = {};
  for (std::int64_t& value : values) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r' || text.front() == '\n'))
      text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) value = 0;
    // After a word that is no number, end is still at its start, so the numbers behind it read as
    // 0 too: "3 x 7" gives 3, 0, 0.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  }
  const auto narrow = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, INT32_MAX));
  };
  return FailedLogons{narrow(values[0]), std::max<std::int64_t>(values[1], 0), narrow(values[2])};
}

std::string format(const FailedLogons& counts) {
  return line::cformat("%d %lld %d\r\n",
                       {counts.inhour, static_cast<long long>(counts.hourstart), counts.sincelogon},
                       80)
      .text;
}

}  // namespace

std::string failedlogonpath(const Context& ctx, UserNumber user) {
  // The system directory, which every node shares and none clears.
  return ctx.config.sysdir + "\\" + line::cformat("fail%d.txt", {user.value()}, 40).text;
}

FailedLogons readfailedlogons(Context& ctx, UserNumber user) {
  line::TrackedStream f = ctx.files.trackedopen(failedlogonpath(ctx, user), "rb");
  if (f == nullptr) return {};
  const FailedLogons counts = parse(platform::readwhole(f));
  return counts;
}

FailedLogons notefailedlogon(Context& ctx, UserNumber user, std::int64_t now) {
  const std::string path = failedlogonpath(ctx, user);
  line::TrackedStream f = ctx.files.trackedopen(path, "r+b");
  // Made exclusively, so two nodes never both start the file from nothing.
  if (f == nullptr) f = ctx.files.trackedopen(path, "w+bx");
  // The exclusive create fails when another node made the file just before; that file is then
  // opened like one that was there all along.
  if (f == nullptr) f = ctx.files.trackedopen(path, "r+b");
  FailedLogons counts;
  if (f == nullptr) return counts;
  counts = parse(platform::readwhole(f));
  // An hour runs from its first failure and starts anew after 3600 seconds, or when the clock has
  // gone back behind hourstart. sincelogon is not reset here and goes on across hours.
  if (counts.inhour == 0 || now - counts.hourstart >= kHourSeconds || now < counts.hourstart) {
    counts.inhour = 0;
    counts.hourstart = now;
  }
  // Taking the minimum before adding keeps a full count from overflowing.
  counts.inhour = std::min(counts.inhour, INT32_MAX - 1) + 1;
  counts.sincelogon = std::min(counts.sincelogon, INT32_MAX - 1) + 1;
  rewritewhole(f, format(counts));
  return counts;
}

void clearfailedlogons(Context& ctx, UserNumber user) {
  platform::removefile(failedlogonpath(ctx, user));
}

std::int64_t guessdelayms(const FailedLogons& counts, std::int64_t now) {
  // The stored inhour stays as it is until the next failure, so an hour that is over has to be
  // recognised here by its start.
  if (now - counts.hourstart >= kHourSeconds || counts.inhour < kFreeTriesPerHour) return 0;
  // Ten failures give 1 step and 5 seconds, twelve give 3 steps and 15 seconds; from 33 failures
  // on the two-minute cap holds.
  const std::int64_t beyond = std::int64_t{counts.inhour} - kFreeTriesPerHour + 1;
  return std::min(beyond * kStepMs, kLongestMs);
}

}  // namespace board
