/*
 * Turns a file size and a connect speed into whole minutes, tests them against the caller's time
 * and credits, and charges for the download afterwards. downloadfits leaves its estimate in
 * xferminutes; the transfer commands overwrite that with the elapsed minutes before chargedownload
 * reads it, so the charge follows the time really taken.
 */
#include "board/transfer/transferestimate.h"

#include <algorithm>
#include <climits>

#include "board/system/context.h"

namespace board {

namespace {

constexpr std::int64_t kUnknownSpeedCps = 184;
constexpr std::int64_t kBitsPerCharacter = 13;

}  // namespace

std::int64_t expectedcps(std::int64_t modembaud) {
  // A speed below 13 bits per second would give a rate of 0 and a division by
  // zero; it is as good as unknown.
  const std::int64_t cps = modembaud / kBitsPerCharacter;
  return cps > 0 ? cps : kUnknownSpeedCps;
}

std::int64_t downloadminutes(std::int64_t size, std::int64_t modembaud) {
  if (size < 0) size = 0;
  // At 2400 bits per second the rate is 184, or 11040 characters a minute, so 100000 bytes give 9
  // + 1 = 10 minutes.
  return size / (expectedcps(modembaud) * 60) + 1;
}

std::int32_t clampedminutes(std::int64_t minutes) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(minutes, INT32_MIN, INT32_MAX));
}

bool downloadfits(Context& ctx, std::int64_t size, const DownloadItems& items) {
  const std::int64_t baud = ctx.transfer.modembaud ? ctx.transfer.modembaud() : 0;
  const std::int64_t estimate = downloadminutes(size, baud);
  ctx.xfer.xferminutes = clampedminutes(estimate);
  const std::int64_t left = ctx.transfer.minutesleft ? ctx.transfer.minutesleft() : INT32_MAX;
  if (estimate > left) {
    ctx.term.printtext(items.toolong, {estimate, left});
    return false;
  }
  const std::int64_t perminute = ctx.config.downloadcreditspermin;
  if (perminute == 0) return true;
  const std::int64_t cost = estimate * perminute;
  ctx.term.printtext(items.estimate, {estimate});
  ctx.term.printtext(items.cost, {cost});
  return !ctx.transfer.creditcheck || ctx.transfer.creditcheck(cost);
}

void chargedownload(Context& ctx) {
  const std::int64_t perminute = ctx.config.downloadcreditspermin;
  std::int32_t* credits = ctx.transfer.credits ? ctx.transfer.credits() : nullptr;
  if (perminute == 0 || credits == nullptr) return;
  // Worked out in 64 bits before narrowing: a balance of 50 less 10 minutes at 8 credits is -30,
  // stored as 0.
  const std::int64_t left = std::max<std::int64_t>(*credits - ctx.xfer.xferminutes * perminute, 0);
  *credits = static_cast<std::int32_t>(std::min<std::int64_t>(left, INT32_MAX));
}

}  // namespace board
