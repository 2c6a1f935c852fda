#include "board/transfer/xmodemcommands.h"

#include <cstdint>

#include "board/system/context.h"
#include "board/transfer/portlink.h"
#include "board/transfer/transferend.h"
#include "board/transfer/transferestimate.h"
#include "board/transfer/uploadplace.h"
#include "board/transfer/xmodem.h"
#include "platform/asciitext.h"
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

}  // namespace

void xmodemsendcommand(Context& ctx, const menu::CommandCall& call) {
  // Each transfer reports its own outcome: a refusal or a failed program
  // earlier in the call must not make this one look failed.
  ctx.xfer.xferfailed = false;
  const std::int64_t size = platform::filesize(call.first).value_or(0);
  if (!downloadfits(ctx, size, {kItemNoTime, kItemEstimate, kItemCost})) {
    ctx.xfer.xferfailed = true;
  } else {
    const std::int64_t elapsed = runtransfer(ctx, call.first, xmodemsendfile, kSendSettleMs);
    ctx.xfer.xferminutes = clampedminutes(elapsed / 60000);
    chargedownload(ctx);
  }
  if (ctx.xfer.xferfailed) ctx.term.printtext(kItemFailed);
  endtransfercommand(ctx, true);
}

void xmodemreceivecommand(Context& ctx, const menu::CommandCall& call) {
  ctx.xfer.xferfailed = false;
  // Received under a name of its own and moved into place once whole: an
  // existing file is never truncated by an upload that then fails.
  const std::string staged = platform::temporaryname(call.first);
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
    const Placement placed = placeupload(ctx, staged, call.first);
    if (placed == Placement::NameTaken) ctx.term.printtext(kItemNameTaken);
    if (placed != Placement::Placed) size = 0;
  }
  platform::removefile(staged);
  if (size <= 0)
    ctx.term.printtext(kItemFailed);
  else if (!ctx.transfer.addlisting ||
           ctx.transfer.addlisting(call.first, size, ctx.xfer.uldir) != 0)
    // Not for a listing (a reply packet); the caller still learns it arrived.
    ctx.term.printboth("\nThe upload arrived: %ld bytes.\n\n", {size});
  endtransfercommand(ctx, true);
}

}  // namespace board
