#include "board/transfer/xmodemcommands.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

#include "board/system/context.h"
#include "board/transfer/portlink.h"
#include "board/transfer/transferend.h"
#include "board/transfer/transferestimate.h"
#include "board/transfer/uploadplace.h"
#include "board/transfer/xmodem.h"
#include "platform/dosfile.h"

namespace board {

namespace {

constexpr int kItemNameTaken = 673;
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
  // The receiver's last bytes (a start request it repeated, an answer to a
  // repeated end) are no menu keys.
  link.flushinput();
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

}  // namespace

void xmodemsend(Context& ctx, std::string_view, std::string_view p1, std::string_view,
                std::string_view, int) {
  // Each transfer reports its own outcome: a refusal or a failed program
  // earlier in the call must not make this one look failed.
  ctx.xfer.xferfailed = false;
  const std::int64_t size = platform::filesize(p1).value_or(0);
  if (!downloadallowed(ctx, size)) {
    ctx.xfer.xferfailed = true;
  } else {
    const std::int64_t elapsed = runtransfer(ctx, p1, xmodemsendfile, kSendSettleMs);
    ctx.xfer.xferminutes = narrow(elapsed / 60000);
    chargedownload(ctx);
  }
  if (ctx.xfer.xferfailed) ctx.term.printtext(kItemFailed);
  endtransfercommand(ctx, true);
}

void xmodemreceive(Context& ctx, std::string_view, std::string_view p1, std::string_view,
                   std::string_view, int) {
  ctx.xfer.xferfailed = false;
  // Received under a name of its own and moved into place once whole: an
  // existing file is never truncated by an upload that then fails.
  const std::string staged = platform::temporaryname(p1);
  TransferOutcome outcome = TransferOutcome::Aborted;
  const std::int64_t elapsed = runtransfer(
      ctx, staged,
      [&outcome](XmodemLink& link, std::string_view path) { outcome = xmodemrecvfile(link, path); },
      kReceiveSettleMs);
  // The upload does not count against the caller's time.
  if (ctx.config.refunduploadingtime != 0) ctx.term.creditcalltime(elapsed);
  if (outcome != TransferOutcome::Completed) ctx.xfer.xferfailed = true;
  std::int64_t size = ctx.xfer.xferfailed ? 0 : platform::filesize(staged).value_or(0);
  if (size > 0) {
    const Placement placed = placeupload(ctx, staged, p1);
    if (placed == Placement::NameTaken) ctx.term.printtext(kItemNameTaken);
    if (placed != Placement::Placed) size = 0;
  }
  platform::removefile(staged);
  if (size <= 0)
    ctx.term.printtext(kItemFailed);
  else if (!ctx.transfer.addlisting || ctx.transfer.addlisting(p1, size, ctx.xfer.uldir) != 0)
    // Not for a listing (a reply packet); the caller still learns it arrived.
    ctx.term.printboth("\nThe upload arrived: %ld bytes.\n\n", {size});
  endtransfercommand(ctx, true);
}

}  // namespace board
