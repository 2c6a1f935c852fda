#include "board/transfer/xmodemcommands.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "board/system/context.h"
#include "board/transfer/portlink.h"
#include "board/transfer/transferestimate.h"
#include "board/transfer/xmodem.h"
#include "platform/asciitext.h"
#include "platform/dosfile.h"

namespace board {

namespace {

constexpr int kItemNoTime = 704;
constexpr int kItemEstimate = 705;
constexpr int kItemCost = 706;
constexpr int kItemFailed = 707;
constexpr std::int64_t kSendSettleMs = 3000;
constexpr std::int64_t kReceiveSettleMs = 2000;

std::int32_t narrow(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Runs a transfer on the call's line; returns the elapsed milliseconds.
template <typename Transfer>
std::int64_t runtransfer(Context& ctx, std::string_view path, Transfer transfer,
                         std::int64_t settle_ms) {
  const std::int64_t start = ctx.clock.millis();
  PortLink link(ctx.port.get(), ctx.clock, ctx.term);
  transfer(link, path);
  ctx.clock.sleep(settle_ms);
  if (ctx.transfer.statusbar) ctx.transfer.statusbar();
  return ctx.clock.millis() - start;
}

// Whether the caller may download a file of this size; shows why not.
bool downloadallowed(Context& ctx, std::int64_t size) {
  const std::int64_t baud = ctx.transfer.modembaud ? ctx.transfer.modembaud() : 0;
  const std::int64_t estimate = downloadminutes(size, baud);
  ctx.xfer.xferminutes = narrow(estimate);
  const std::int64_t left = ctx.transfer.minutesleft ? ctx.transfer.minutesleft()
                                                     : std::numeric_limits<std::int64_t>::max();
  if (left < estimate) {
    ctx.term.printtext(kItemNoTime, {estimate, left});
    return false;
  }
  const std::int64_t perminute = ctx.config.downloadcreditspermin;
  if (perminute == 0) return true;
  const std::int64_t cost = estimate * perminute;
  ctx.term.printtext(kItemEstimate, {estimate});
  ctx.term.printtext(kItemCost, {cost});
  return !ctx.transfer.creditcheck || ctx.transfer.creditcheck(cost);
}

void chargedownload(Context& ctx) {
  const std::int64_t perminute = ctx.config.downloadcreditspermin;
  std::int32_t* credits = ctx.transfer.credits ? ctx.transfer.credits() : nullptr;
  if (perminute == 0 || credits == nullptr) return;
  const std::int64_t left = static_cast<std::int64_t>(*credits) - ctx.xfer.xferminutes * perminute;
  *credits = narrow(std::max<std::int64_t>(left, 0));
}

void endtransfercommand(Context& ctx) {
  ctx.xfer.xferfilename = "nofilenameset";
  if (ctx.transfer.gotoprev) ctx.transfer.gotoprev();
  if (ctx.transfer.expand && ctx.transfer.fastlogoff &&
      platform::equalnocase(ctx.transfer.expand("%hangupnext%"), "ON"))
    ctx.transfer.fastlogoff();
}

}  // namespace

void xmodemsend(Context& ctx, const menu::CommandCall& call) {
  // Each transfer reports its own outcome: a refusal or a failed program
  // earlier in the call must not make this one look failed.
  ctx.xfer.xferfailed = false;
  const std::int64_t size = platform::filesize(call.first).value_or(0);
  if (!downloadallowed(ctx, size)) {
    ctx.xfer.xferfailed = true;
  } else {
    const std::int64_t elapsed = runtransfer(ctx, call.first, xmodemsendfile, kSendSettleMs);
    ctx.xfer.xferminutes = narrow(elapsed / 60000);
    chargedownload(ctx);
  }
  if (ctx.xfer.xferfailed) ctx.term.printtext(kItemFailed);
  endtransfercommand(ctx);
}

void xmodemreceive(Context& ctx, const menu::CommandCall& call) {
  ctx.xfer.xferfailed = false;
  const std::int64_t elapsed = runtransfer(ctx, call.first, xmodemrecvfile, kReceiveSettleMs);
  // The upload does not count against the caller's time.
  if (ctx.config.refunduploadingtime != 0) ctx.term.creditcalltime(elapsed);
  const std::int64_t size =
      ctx.xfer.xferfailed ? 0 : platform::filesize(ctx.xfer.xferfilename).value_or(0);
  if (size <= 0)
    ctx.term.printtext(kItemFailed);
  else if (ctx.transfer.addlisting)
    ctx.transfer.addlisting(ctx.xfer.xferfilename, size, ctx.xfer.uldir);
  else
    // Without file areas nothing lists the upload; the caller still learns it arrived.
    ctx.term.printboth("\nThe upload arrived: %ld bytes.\n\n", {size});
  endtransfercommand(ctx);
}

}  // namespace board
