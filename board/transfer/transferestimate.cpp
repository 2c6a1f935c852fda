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
  return size / (expectedcps(modembaud) * 60) + 1;
}

void chargedownload(Context& ctx) {
  const std::int64_t perminute = ctx.config.downloadcreditspermin;
  std::int32_t* credits = ctx.transfer.credits ? ctx.transfer.credits() : nullptr;
  if (perminute == 0 || credits == nullptr) return;
  const std::int64_t left = std::max<std::int64_t>(*credits - ctx.xfer.xferminutes * perminute, 0);
  *credits = static_cast<std::int32_t>(std::min<std::int64_t>(left, INT32_MAX));
}

}  // namespace board
