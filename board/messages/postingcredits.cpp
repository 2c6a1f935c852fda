/*
 * Books a posted message: writing time, the caller's counters and credits, and the board's totals.
 * Sums are formed in a wider type and then limited, so a full counter stays at its maximum instead
 * of wrapping.
 */
#include "board/messages/postingcredits.h"

#include <algorithm>

#include "board/system/context.h"

namespace board {

namespace {

std::int32_t clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::int32_t postingcredits(std::int64_t size) {
  // Dividing first drops the part below 80: 200 characters give 2 * 25 = 50.
  return clamped(size / 80 * 25);
}

void creditpost(Context& ctx, std::int64_t size, std::int64_t writingms) {
  if (ctx.config.refundpostingtime != 0 && writingms > 0) ctx.term.creditcalltime(writingms);
  UserRecord& user = ctx.user.record;
  user.posts = static_cast<std::int16_t>(std::min<int>(user.posts + 1, INT16_MAX));
  user.charsposted = clamped(std::int64_t{user.charsposted} + size);
  if (ctx.config.paycreditsforposting != 0)
    user.delayedcredits2 = clamped(std::int64_t{user.delayedcredits2} + postingcredits(size));
  ctx.system.sysinfo.posts = clamped(std::int64_t{ctx.system.sysinfo.posts} + 1);
  ctx.system.sysinfo.charsposted = clamped(std::int64_t{ctx.system.sysinfo.charsposted} + size);
}

}  // namespace board
